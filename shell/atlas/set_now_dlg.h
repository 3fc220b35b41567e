#pragma once

#include <array>
#include <functional>
#include <string>

#include "forms.h"

class TButton;
class TEdit;
class TLabel;
class TLanguage;
class TTimer;

// A moment of the local clock.
struct TClockReading {
    int year = 2000;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
};

// The local clock of the system.
TClockReading SystemClock();

// The Define Now dialog: date and time boxes that follow the clock until the user types into
// them (the second always follows it). Ends with 1 on OK.
class TSetNowDlg : public TForm {
public:
    static constexpr int HelpNumber = 716;

    // shortDateFormat orders the date boxes ("dd/MM/yyyy": day, month, year).
    TSetNowDlg(TComponent* owner, TLanguage& language, const std::string& shortDateFormat,
               std::function<TClockReading()> clock = SystemClock);

    TLabel* Label1;
    TEdit* Edit2;   // year
    TEdit* Edit4;   // month
    TEdit* Edit6;   // day
    TEdit* Edit8;   // hour
    TEdit* Edit10;  // minute
    TEdit* Edit12;  // second
    TButton* ButtonOK;
    TButton* ButtonCancel;
    TButton* ButtonHelp;
    TTimer* Timer1;
    bool Ticking = true;

    // Writes the clock into the boxes that differ and were not typed into; the second always.
    void UpdateClock();

    void Activate() override;
    void Deactivate() override;

private:
    struct Box {
        TEdit* edit;
        bool edited;
    };
    std::function<TClockReading()> clock_;
    // Year, month, day, hour, minute, second.
    std::array<Box, 6> boxes_{};
};
