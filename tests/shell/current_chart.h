#pragma once

#include "forms.h"
#include "horoscope.h"
#include "hub_links.h"
#include "kiv_data.h"
#include "kiv_setup.h"
#include "wheel.h"

// Birth data as the person dialog hands it over: date YYYY.MMDD, time H.MM, latitude D.MM north,
// longitude D.MM and zone H.MM west positive, summer time H.MM.
struct Person {
    const char* first;
    const char* last;
    double date, time, latitude, longitude, zone, summer;
};
inline const Person AnnaBerg{"Anna", "Berg", 1962.0314, 10.30, 55.41, -12.34, -1, 0};
inline const Person SorenKjaergard{"Søren", "Kjærgård", 1990.0517, 8.05, 56.09, -10.13, -1, 1};

// Makes the person the chart h, computed as start-up prepares the current chart: aspects with
// the Medium orbs, and transits over the settings' period.
inline void GiveChart(THoroscope& h, const Person& p, TKivSetup& settings, TDataCollection& tables) {
    h.SetActive(false);
    h.SetFirstName(p.first);
    h.SetLastName(p.last);
    h.SetLongitude(p.longitude);
    h.SetLatitude(p.latitude);
    h.SetBirthTime(p.time);
    h.SetBirthDate(p.date);
    h.SetSummerTime(p.summer);
    h.SetZoneTime(p.zone);
    h.SetCalcOptions(coAspects | coTransits);
    settings.ApplyTransitSettings(h);
    h.SetActive(false);
    settings.OrbisName = "Medium";
    settings.LoadOrbs(tables.ORBISDEF(), h);
    h.SetActive(false);
    h.SetActive(true);
}

// The wheel window as far as the main window and the interpretation window reach it.
class WheelWindow : public TForm, public TWheelWindowLink {
public:
    WheelWindow(TComponent* owner, THoroscope* h) : TForm(owner), wheel(new TWheel(this)) {
        SetFormStyle(fsMDIChild);
        wheel->SetParent(this);
        wheel->SetBounds(0, 0, 300, 300);
        wheel->SetHoroscope(h);
        wheel->SetShowAspects(true);
        OnClose = [](TObject*, TCloseAction& action) { action = caFree; };
    }
    void updatePage() override {}
    bool ShowAspects() const override { return true; }
    void SetShowAspects(bool) override {}
    TWheel* MainWheel() const override { return wheel; }
    TWheel* wheel;
};
