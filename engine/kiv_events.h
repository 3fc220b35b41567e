#pragma once

#include <functional>
#include <string>

#include "object.h"

class TMemoryStream;

// What a click on the chart wheel hit; the wheel fills Ref.
enum TWheelHitType {
    htPlanet,      // Ref = chart point 1..12
    htSign,        // Ref = sign 1..12
    htHouse,       // Ref = house 1..12
    htCusp,        // Ref = cusp 1..12
    htAspect,      // Ref = aspect entry number
    htAxis,        // Ref = axis end 1..4
    htZeroAries,   // Ref 0
    htLMouse,      // left click on nothing, Ref 0
    htRMouse,      // right button, Ref 0
    htSignPicture  // reserved; never raised by the wheel
};

// What an interpretation entry or a chart window points at.
enum TSelectType {
    stTransit, stThroughHouse, stUnknown, stAspect, stPlanetInSign, stPlanetInHouse,
    stPlanet, stSign, stHouse, stCusp, stCuspInSign
};

using TWheelHitEvent = std::function<void(TObject* Sender, TWheelHitType HitType, int Ref)>;
using TSelectionEvent = std::function<void(TObject* Sender, TSelectType SelType, int Ref)>;
// The handler fills ms with the token text of NewLanguage; the caller creates the stream.
using TGetTokensEvent = std::function<void(TObject* Sender, const std::string& NewLanguage, TMemoryStream& ms)>;
