#pragma once

#include <memory>
#include <string>
#include <vector>

#include "al_controls.h"
#include "al_printer.h"
#include "al_report.h"
#include "forms.h"
#include "report_run.h"

// What a control printed: on which page, where and which text.
struct PrintedText {
    int page;
    TRect rect;
    std::string text;
};

// A report control that keeps what it prints.
template <class Base>
class Probe : public Base {
public:
    using Base::Base;
    void PrintText(TCanvas& canvas, const TRect& rect, const std::string& text) override {
        printed.push_back({AlPrinterInstance().PageNumber(), rect, text});
        Base::PrintText(canvas, rect, text);
    }
    std::vector<std::string> Texts() const {
        std::vector<std::string> texts;
        for (const PrintedText& p : printed)
            texts.push_back(p.text);
        return texts;
    }
    std::vector<PrintedText> printed;
};
using ProbeField = Probe<TAlField>;

// A layout form built in code: a report on A4 portrait and the bands and controls the test adds.
struct ReportFixture {
    ReportFixture() { report->SetPapersize(alr_A4); }

    tAlBand* Band(tAlBandType type, int top, int height, tClipMode clip = cm_Clip) {
        auto* band = new tAlBand(form.get());
        band->SetName("band" + std::to_string(++bands));
        band->SetParent(form.get());
        band->SetBounds(0, top, 794, height);
        band->SetBandType(type);
        band->SetClipMode(clip);
        return band;
    }
    template <class Control = ProbeField>
    Control* Add(tAlBand* band, const std::string& name, TRect bounds, std::vector<std::string> values = {}) {
        auto* control = new Control(form.get());
        control->SetName(name);
        control->SetParent(band);
        control->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
        if constexpr (std::is_base_of_v<TAlField, Control>)
            control->Values = std::move(values);
        return control;
    }
    TReportPages Run() {
        TReportPages pages;
        RenderReportToPreview(*report, pages);
        return pages;
    }
    // The page's body ends here: the page height less the page footers.
    static int PageBottom(int footerHeight) { return AlPrinterInstance().PageHeight() - footerHeight; }

    std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
    TAlReport* report = new TAlReport(form.get());
    int bands = 0;
};
