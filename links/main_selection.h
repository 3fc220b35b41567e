#pragma once

#include "kiv_types.h"

// The selection that the speed bar shows, as the wheel, the interpretation window and the
// calendar change it. Planets 0 (Sun) to 11 (South Node), houses and cusps 1..12, K an aspect
// number of the current chart.
class TMainSelection {
public:
    virtual void SelectPlanet(TPlanet Planet) = 0;
    virtual void SelectSign(TSign Sign) = 0;
    virtual void SelectHouse(int House) = 0;
    virtual void SelectHouseCusp(int Cusp) = 0;
    virtual void SelectAspect(int K) = 0;
    // The summary of the current chart.
    virtual void ShowStandardPage() = 0;

protected:
    ~TMainSelection() = default;
};
