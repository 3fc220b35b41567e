#pragma once

#include <memory>

#include "birth_charts.h"
#include "font.h"
#include "forms.h"
#include "horoscope.h"
#include "symbol_font.h"
#include "wheel.h"

// A wheel on a shown form, with the symbol font, showing a birth chart whose aspects have wide orbs.
struct WheelOnForm {
    std::unique_ptr<TForm> form;
    std::unique_ptr<THoroscope> horoscope;
    TWheel* wheel = nullptr;

    explicit WheelOnForm(int size = 400, const BirthData& chart = SampleCharts[0]) {
        form = std::make_unique<TForm>(nullptr);
        form->SetBounds(10, 10, size + 20, size + 20);
        horoscope = std::make_unique<THoroscope>(nullptr);
        SetBirthData(*horoscope, chart);
        for (int aspect = 1; aspect <= 13; ++aspect)
            for (int point = 1; point <= 14; ++point)
                horoscope->SetOrb(aspect, point, 6);
        horoscope->SetCalcOptions(coAspects);
        horoscope->SetActive(true);
        wheel = new TWheel(form.get());
        wheel->SetParent(form.get());
        wheel->SetBounds(0, 0, size, size);
        TFont font = wheel->Font();
        font.Name = SymbolFontName;
        wheel->SetFont(font);
        wheel->SetHoroscope(horoscope.get());
    }

    ~WheelOnForm() {
        // The wheel unlinks itself from the horoscope, so it goes first.
        form.reset();
    }
};
