#pragma once

#include <memory>
#include <string>

#include "birth_charts.h"
#include "horoscope.h"
#include "interpretation.h"
#include "kiv_data.h"
#include "kiv_setup.h"
#include "language.h"
#include "temp_dir.h"

inline const std::string ShippedData = std::string(SELVARIN_DIST_DIR) + "/Data";

// The shipped tables and tokens of one language, as on a first start.
class Shipped {
public:
    explicit Shipped(const char* code = "UK") {
        CopyMissingFiles(ShippedData, dir.str());
        data.SetLanguage(code);
        data.SetActive(true);
        language.SetCountry(code);
        language.SetActive(true);
    }
    TempDir dir;
    TKivSetup settings{"/nowhere/", "/nowhere/KIV.INI"};
    TDataCollection data{nullptr, dir.str(), settings};
    TLanguage language{nullptr, std::string(SELVARIN_DIST_DIR) + "/"};
};

// An active horoscope with aspects, transits over 2020 to 2023 with every switch on, and the
// shipped "Medium" orbs unless every orb is given.
inline std::unique_ptr<THoroscope> Chart(Shipped& shipped, const BirthData& birth, int everyOrb = -1) {
    auto h = std::make_unique<THoroscope>(nullptr);
    SetBirthData(*h, birth);
    h->SetFromYear(2020);
    h->SetToYear(2023);
    h->SetCalcOptions(coAspects | coTransits);
    for (int i = 1; i <= 4; ++i) h->SetUseTrend(i, true);
    for (int i = 0; i <= 8; ++i) h->SetUseAspect(i, true);
    for (int i = 6; i <= 10; ++i) h->SetUsePlanet(i, true);
    if (everyOrb < 0) {
        shipped.settings.OrbisName = "Medium";
        shipped.settings.LoadOrbs(shipped.data.ORBISDEF(), *h);
    } else {
        for (int aspect = 1; aspect <= AspectStepCount; ++aspect)
            for (int point = 1; point <= 22; ++point) h->SetOrb(aspect, point, everyOrb);
    }
    h->SetActive(true);
    return h;
}

inline std::unique_ptr<TInterpretation> Interpretation(Shipped& shipped, THoroscope& h) {
    auto interp = std::make_unique<TInterpretation>(nullptr);
    interp->SetLanguage(&shipped.language);
    interp->SetHoroscope(&h);
    BindBookEvents(*interp, shipped.data);
    return interp;
}

// The first entry of the table with the text key; -1 when none.
inline int FindEntry(const TInterpretation& interp, int chapter, int code3, int code4) {
    for (int i = 0; i < interp.EntryCount(); ++i) {
        const TInterpEntry& e = interp.Entry(i);
        if (e.ChapCode == chapter && e.Code3 == code3 && e.Code4 == code4) return i;
    }
    return -1;
}

