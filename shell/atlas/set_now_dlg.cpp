/*
 * Runs the Define Now dialog: six numeric boxes for year, month, day, hour, minute and second,
 * laid out as two rows of three label-and-box pairs. A one-second timer, enabled only while the
 * dialog is active, refreshes the boxes from the clock function given to the constructor. A key
 * that gets through the numeric filter marks its box as edited, and UpdateClock then leaves that
 * box alone, except for the second. Each box's range is checked when it loses focus.
 */
#include "set_now_dlg.h"

#include <ctime>

#include "astro_controls.h"
#include "astro_utils.h"
#include "buttons.h"
#include "form_building.h"
#include "language.h"
#include "quick_help_window.h"
#include "text_controls.h"
#include "timer.h"

namespace {

constexpr int CaptionToken = 617;
// The index of the second box in boxes_, the one box that follows the clock even after typing.
constexpr int SecondBox = 5;

struct BoxDesign {
    const char* name;
    const char* labelName;
    int labelTag;
    const char* caption;
    int maxLength;
    int min;
    int max;
};

// Entry i designs boxes_[i]; min and max are the range checked when the box is left.
constexpr BoxDesign Designs[] = {
    {"Edit2", "Label2", 396, "Year", 4, 1980, 2099},  {"Edit4", "Label3", 394, "Month", 2, 1, 12},
    {"Edit6", "Label4", 395, "Day", 2, 1, 31},        {"Edit8", "Label5", 398, "Hour", 2, 0, 23},
    {"Edit10", "Label6", 397, "Minute", 2, 0, 59},    {"Edit12", "Label7", 399, "Second", 2, 0, 59},
};

// A box starts 2 pixels before its label ends, so that a label and its box make one pair for
// the reordering of the date boxes.
constexpr int LabelWidth = 64;
constexpr int BoxWidth = 46;
// With 64 and 46 this gives 108, the step between columns.
constexpr int PairWidth = LabelWidth + BoxWidth - 2;

} // namespace

TClockReading SystemClock() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets below.
    localtime_r(&now, &local);
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

TSetNowDlg::TSetNowDlg(TComponent* owner, TLanguage& language, const std::string& shortDateFormat,
                       std::function<TClockReading()> clock)
    : TForm(owner), clock_(std::move(clock)) {
    DesignDialog(*this, "SetNowDlg", CaptionToken, "Define Now", HelpNumber, 348, 164);

    Label1 = PlaceControl<TLabel>(this, this, "Label1", 620, {10, 10, 326, 40},
                                  "The boxes follow the clock until you change them.");
    Label1->SetWordWrap(true);
    std::array<TLabel*, 6> labels{};
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        const BoxDesign& d = Designs[i];
        // Three pairs per row: for box 4, i % 3 is 1 and i / 3 is 1, so left is 10 + 108 = 118 and
        // top is 80.
        const int left = 10 + int(i % 3) * PairWidth;
        const int top = 50 + int(i / 3) * 30;
        labels[i] = PlaceControl<TLabel>(this, this, d.labelName, d.labelTag, {left, top + 3, left + LabelWidth, top + 19},
                                         d.caption);
        labels[i]->SetAutoSize(false);
        labels[i]->SetAlignment(taCenter);
        TEdit* edit = PlaceControl<TEdit>(this, this, d.name, 0,
                                          {left + LabelWidth - 2, top, left + PairWidth, top + 22});
        edit->SetMaxLength(d.maxLength);
        edit->OnKeyPress = [this, i](TObject* sender, TKeyChar& key) {
            NumericKeyFilter(sender, key);
            // The filter zeroes a rejected key; only a key that is let through marks the box as
            // edited.
            if (key != 0)
                boxes_[i].edited = true;
        };
        edit->OnExit = [edit, d](TObject*) { CheckEditRange(*edit, d.min, d.max); };
        boxes_[i] = {edit, false};
    }
    Edit2 = boxes_[0].edit;
    Edit4 = boxes_[1].edit;
    Edit6 = boxes_[2].edit;
    Edit8 = boxes_[3].edit;
    Edit10 = boxes_[4].edit;
    Edit12 = boxes_[5].edit;

    ButtonOK = PlaceButton(*this, "ButtonOK", 506, {66, 124, 146, 150}, "OK", mrOk);
    ButtonOK->SetDefault(true);
    ButtonCancel = PlaceButton(*this, "ButtonCancel", 799, {154, 124, 234, 150}, "Cancel", mrCancel);
    ButtonCancel->SetCancel(true);
    ButtonHelp = PlaceButton(*this, "ButtonHelp", 502, {242, 124, 322, 150}, "Help", mrNone);
    ButtonHelp->OnClick = [this](TObject*) { ShowQuickHelp(HelpContext()); };

    Timer1 = new TTimer(this);
    Timer1->SetName("Timer1");
    Timer1->SetInterval(1000);
    // The timer is enabled in Activate and disabled in Deactivate. Ticking can pause the updates
    // while it runs.
    Timer1->SetEnabled(false);
    Timer1->OnTimer = [this](TObject*) {
        if (Ticking)
            UpdateClock();
    };

    language.TranslateForm(*this);
    // The three date pairs are reordered from the short date format after the form has been
    // translated.
    ArrangeDateEdits(*labels[0], *Edit2, *labels[1], *Edit4, *labels[2], *Edit6, shortDateFormat);
    // Fills the boxes before the first show; the timer refreshes them only once the dialog is
    // active.
    UpdateClock();
}

void TSetNowDlg::UpdateClock() {
    const TClockReading now = clock_();
    const int values[] = {now.year, now.month, now.day, now.hour, now.minute, now.second};
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        // The year is written as a plain number and the other fields through TwoDigitText.
        const std::string text = i == 0 ? std::to_string(values[i]) : TwoDigitText(values[i]);
        Box& box = boxes_[i];
        // A box is written only when its text differs from the reading, so a box already showing
        // it is left untouched.
        if ((i == SecondBox || !box.edited) && box.edit->Text() != text)
            box.edit->SetText(text);
    }
}

void TSetNowDlg::Activate() {
    Timer1->SetEnabled(true);
    TForm::Activate();
}

void TSetNowDlg::Deactivate() {
    Timer1->SetEnabled(false);
    TForm::Deactivate();
}
