/*
 * The calendar report dialog builds its controls in code, wires their events to member handlers,
 * and sets its captions in the chosen language when the form is created. The two date pickers keep
 * the start and end valid together: entering either picker remembers both dates, and if a close-up
 * leaves the end before the start, both are restored. Print and Preview checks the dates, then
 * RunReport loads the layout, fills its fields from PrintCalParams and from
 * ComposeCalendarReport's rows, and opens a preview. The dialog closes afterwards whether or not
 * the layout loaded.
 */
#include "print_calendar.h"

#include <memory>

#include "al_controls.h"
#include "al_preview.h"
#include "al_report.h"
#include "buttons.h"
#include "calendar_report_content.h"
#include "common_dialogs.h"
#include "date_picker.h"
#include "form_building.h"
#include "locale_formats.h"
#include "message_box.h"
#include "preview_form.h"
#include "report_layout.h"
#include "text_controls.h"

// A global that the caller fills before the dialog opens. FormCreate reads LatestDate from it, and
// RunReport reads the rest.
TPrintCalParams PrintCalParams;

namespace {

// Every checkbox shares the same left and right edges and a 20-pixel height; only the top changes.
TCheckBox* PlaceCheckBox(TprntCal& form, const char* name, int top, bool checked) {
    auto* box = PlaceControl<TCheckBox>(&form, &form, name, 0, {24, top, 380, top + 20});
    box->SetChecked(checked);
    return box;
}

} // namespace

// programFolder is joined to the logo path by plain concatenation, so it must end in "/".
TprntCal::TprntCal(TComponent* owner, std::string languageCode, std::string layoutFile,
                   const std::string& programFolder, TReportSource& source)
    : TForm(owner), LogoPath(programFolder + "Art/Printlogo.bmp"), languageCode_(std::move(languageCode)),
      layoutFile_(std::move(layoutFile)), source_(source) {
    DesignDialog(*this, "prntCal", 0, "Print Calendar", 0, 400, 320);
    Label3 = PlaceControl<TLabel>(this, this, "Label3", 0, {24, 12, 380, 30});
    TFont headingFont = Label3->Font();
    headingFont.Style = fsBold;
    Label3->SetFont(headingFont);
    Label1 = PlaceControl<TLabel>(this, this, "Label1", 0, {24, 44, 120, 62});
    DateTimePicker2 = PlaceControl<TDateTimePicker>(this, this, "DateTimePicker2", 0, {124, 40, 300, 64});
    Label2 = PlaceControl<TLabel>(this, this, "Label2", 0, {24, 76, 120, 94});
    DateTimePicker3 = PlaceControl<TDateTimePicker>(this, this, "DateTimePicker3", 0, {124, 72, 300, 96});
    // Created in top-to-bottom order. Terminology and intro text start checked and the rest
    // unchecked, which matches the TCalendarReportOptions defaults.
    CheckBox2 = PlaceCheckBox(*this, "CheckBox2", 110, true);
    CheckBox1 = PlaceCheckBox(*this, "CheckBox1", 134, true);
    CheckBox3 = PlaceCheckBox(*this, "CheckBox3", 158, false);
    CheckBox4 = PlaceCheckBox(*this, "CheckBox4", 182, false);
    CheckBox6 = PlaceCheckBox(*this, "CheckBox6", 206, false);
    CheckBox5 = PlaceCheckBox(*this, "CheckBox5", 230, false);
    Button1 = PlaceControl<TButton>(this, this, "Button1", 0, {24, 272, 164, 302});
    prntBtn = PlaceControl<TButton>(this, this, "prntBtn", 0, {216, 272, 376, 302});
    prntBtn->SetDefault(true);

    DateTimePicker2->OnCloseUp = [this](TObject* sender) { DateTimePicker2CloseUp(sender); };
    DateTimePicker3->OnCloseUp = [this](TObject* sender) { DateTimePicker3CloseUp(sender); };
    // Entering a picker remembers both dates, and closing either picker checks them, so CheckDates
    // can restore the pair as it was before the edit.
    DateTimePicker2->OnEnter = [this](TObject* sender) { DateTimePicker2Enter(sender); };
    DateTimePicker3->OnEnter = [this](TObject* sender) { DateTimePicker3Enter(sender); };
    Button1->OnClick = [this](TObject* sender) { Button1Click(sender); };
    prntBtn->OnClick = [this](TObject* sender) { prntBtnClick(sender); };
    // Captions are set in FormCreate rather than here; both read the language from languageCode_.
    OnCreate = [this](TObject* sender) { FormCreate(sender); };
}

TprntCal::~TprntCal() = default;

TfrmPreview* TprntCal::Preview() const {
    // preview_ is a QPointer, which becomes null once its widget is destroyed. So a closed preview
    // gives nullptr rather than the stale previewForm_.
    return preview_ ? previewForm_ : nullptr;
}

void TprntCal::FormCreate(TObject*) {
    const TCalendarLanguage l = Language();
    SetCaption(InLanguage(l, "Print Calendar", "Udskriv Kalender"));
    Label3->SetCaption(InLanguage(l, "Daily Influences", "Daglige indflydelser"));
    Label1->SetCaption(InLanguage(l, "Start Date", "Startdato"));
    Label2->SetCaption(InLanguage(l, "End Date", "Slutdato"));
    CheckBox2->SetCaption(InLanguage(l, "Include astrological terminology", "Inkluder astrologisk terminologi"));
    CheckBox1->SetCaption(InLanguage(l, "Daily Influences intro-text", "Daglige trends introtekst"));
    CheckBox3->SetCaption(InLanguage(l, "Include questions and answers", "Spørgsmål og svar"));
    CheckBox4->SetCaption(InLanguage(l, "Include hourly influences", "Time-indflydelser"));
    CheckBox6->SetCaption(InLanguage(l, "Include appointment keywords", "Aftalens stikord"));
    CheckBox5->SetCaption(InLanguage(l, "Include appointment text", "Aftalens hovedtekst"));
    Button1->SetCaption(InLanguage(l, "&Change Logo", "&Skift logo"));
    prntBtn->SetCaption(InLanguage(l, "&Print and Preview", "&Print og smugkig"));
    // The start cannot be earlier than 2000-01-01, and the end cannot be later than
    // PrintCalParams.LatestDate.
    DateTimePicker2->SetMinDate(EncodeDate(2000, 1, 1));
    DateTimePicker3->SetMaxDate(PrintCalParams.LatestDate);
    // Remembering here means a CheckDates before either picker is entered restores the dates the
    // form opened with.
    RememberDates();
}

void TprntCal::RememberDates() {
    rememberedStart_ = DateTimePicker2->Date();
    rememberedEnd_ = DateTimePicker3->Date();
}

void TprntCal::CheckDates() {
    // Only whole days are compared, and an end on the same day as the start is accepted.
    if (DateOf(DateTimePicker3->Date()) >= DateOf(DateTimePicker2->Date()))
        return;
    MessageBox({mtConfirmation, mbOK, "Print Calendar", "Wrong date."});
    DateTimePicker2->SetDate(rememberedStart_);
    DateTimePicker3->SetDate(rememberedEnd_);
}

void TprntCal::Button1Click(TObject*) {
    MessageBox({mtWarning, mbOK, "Warning", "Please select BMP image only. (Preffered size : 644 X 80)"});
    TOpenPictureDialog dialog(nullptr);
    dialog.SetFilter("Bitmaps (*.bmp)|*.bmp");
    if (dialog.Execute())
        LogoPath = dialog.FileName();
}

void TprntCal::prntBtnClick(TObject*) {
    const TCalendarLanguage l = Language();
    // A start after the end shows an error and returns before Close, so the dialog stays open.
    if (DateOf(DateTimePicker2->Date()) > DateOf(DateTimePicker3->Date())) {
        MessageBox({mtError, mbOK, "Date problem",
                    InLanguage(l, "Please ensure the end date is later than the start date",
                               "Sørg venligst for, at slutdatoen er senere end startdatoen")});
        return;
    }
    if (!RunReport())
        MessageBox({mtError, mbOK, Caption(), "could not load report " + layoutFile_});
    Close();
}

bool TprntCal::RunReport() {
    TAlReport* report = nullptr;
    std::unique_ptr<TForm> layout;
    // report and layout are out-parameters. The layout form lives in the unique_ptr until
    // RunReport returns, which is after the preview has rendered the report.
    if (!LoadReportLayout(layoutFile_, report, layout))
        return false;
    THourglass hourglass;
    const TCalendarLanguage l = Language();
    DateTimeFormats formats;
    formats.shortDate = SystemLocaleFormats().ShortDate;
    const TDateTime first = DateTimePicker2->Date();
    const TDateTime last = DateTimePicker3->Date();
    // fill only pairs a field name with a value, so every name below must match a field in the
    // layout file.
    auto fill = [report](const char* name, const std::string& value) { FindReportAlField(*report, name, value); };

    fill("m_userdetails", PrintCalParams.PersonLine);
    fill("m_dateTFrom", ReportDateText(first, formats));
    fill("m_dateTTo", ReportDateText(last, formats));
    fill("m_dateTitle", "");
    fill("m_dateTrend", "");
    fill("AlLabel1", InLanguage(l, "to", "til"));
    fill("AlLabel5", InLanguage(l, "Date : ", "Dato : "));

    TCalendarReportOptions options;
    options.Terminology = CheckBox2->Checked();
    options.IntroText = CheckBox1->Checked();
    options.Questions = CheckBox3->Checked();
    options.HourlyInfluences = CheckBox4->Checked();
    options.AppointmentKeywords = CheckBox6->Checked();
    options.AppointmentText = CheckBox5->Checked();
    const TTimeParts from = DecodeTime(first);
    // DayTrendsFrom takes the time of day from the start picker. The period still covers whole
    // days, because ComposeCalendarReport applies DateOf.
    const TCalendarReportPeriod period{first, last, {from.Hour, from.Minute, from.Second}, PrintCalParams.UserNo};
    const TCalendarReportRows rows = ComposeCalendarReport(source_, options, period, l, formats);
    // Titles and Texts always have the same length, so indexing Texts by the count of Titles stays
    // in range.
    for (std::size_t i = 0; i < rows.Titles.size(); ++i) {
        fill("m_dateTitle", rows.Titles[i]);
        fill("m_dateTrend", rows.Texts[i]);
    }

    fill("m_username", PrintCalParams.FooterName);
    // A long name stays beside the page number, inside its cell.
    if (TAlField* name = ReportAlField(*report, "m_username"))
        name->SetEndEllipsis(true);
    fill("AlLabel2", "Page");
    fill("AlSysField1", "#Page#");

    // Created with no owner. The raw pointer is kept in previewForm_ and its widget in preview_,
    // so that Preview() can tell when it has closed.
    auto* preview = TForm::NewForm<TfrmPreview>(nullptr);
    previewForm_ = preview;
    preview_ = preview->Widget();
    preview->JobTitle = PrintCalParams.ReportTitle;
    preview->Show();
    preview->Previewer->RenderReport(*report);
    preview->ShowFirstPage();
    return true;
}
