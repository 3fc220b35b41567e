#pragma once

#include <string>

#include "calendar_names.h"
#include "date_time.h"
#include "forms.h"

class TButton;
class TCheckBox;
class TDateTimePicker;
class TLabel;
class TReportSource;
class TfrmPreview;

// What the wheel window gives the calendar report before the dialog opens.
struct TPrintCalParams {
    int UserNo = 0;             // the kernel user whose appointments are printed
    TDateTime LatestDate = 0;   // the latest end date; 0 for none
    std::string PersonLine;     // the report's first line
    std::string FooterName;     // the user's own name, in every page's footer
    std::string ReportTitle;    // the report's name for its person, which the printed file takes
};
extern TPrintCalParams PrintCalParams;

// The calendar report dialog: a period and what to include; "Print and Preview" fills the
// report layout day by day from source and opens a preview of its pages.
class TprntCal : public TForm {
public:
    // languageCode: the texts' language; layoutFile: the report layout; programFolder (trailing
    // "/"): the default logo.
    TprntCal(TComponent* owner, std::string languageCode, std::string layoutFile, const std::string& programFolder,
             TReportSource& source);
    ~TprntCal() override;

    TLabel* Label3;
    TLabel* Label1;
    TDateTimePicker* DateTimePicker2;
    TLabel* Label2;
    TDateTimePicker* DateTimePicker3;
    TCheckBox* CheckBox2;
    TCheckBox* CheckBox1;
    TCheckBox* CheckBox3;
    TCheckBox* CheckBox4;
    TCheckBox* CheckBox6;
    TCheckBox* CheckBox5;
    TButton* Button1;
    TButton* prntBtn;

    // The logo picture chosen; not printed by the shipped layout.
    std::string LogoPath;
    // The preview window the last report opened, until it closes.
    TfrmPreview* Preview() const;

    void FormCreate(TObject* Sender);
    void prntBtnClick(TObject* Sender);
    void DateTimePicker2CloseUp(TObject* Sender) { CheckDates(); }
    void DateTimePicker3CloseUp(TObject* Sender) { CheckDates(); }
    void DateTimePicker2Enter(TObject* Sender) { RememberDates(); }
    void DateTimePicker3Enter(TObject* Sender) { RememberDates(); }
    void Button1Click(TObject* Sender);

private:
    TCalendarLanguage Language() const { return CalendarLanguageOf(languageCode_); }
    void RememberDates();
    // An end before the start: a message, and both dates as they were when a picker was entered.
    void CheckDates();
    // Fills the layout and opens its preview; false when the layout could not be loaded.
    bool RunReport();

    std::string languageCode_;
    std::string layoutFile_;
    TReportSource& source_;
    TDateTime rememberedStart_ = 0;
    TDateTime rememberedEnd_ = 0;
    QPointer<QWidget> preview_;
    TfrmPreview* previewForm_ = nullptr;
};
