/*
 * A dialog to add or edit one appointment. The shared AddAppParams carries the date, time, texts,
 * caption and user in before the form is created, and its Saved and Gone flags carry the outcome
 * back. The constructor builds the controls, FormCreate fills them from AddAppParams, Reset
 * restores the starting values, and Save checks the fields, stores them through SaveAppointment
 * and closes with mrOk when it succeeds. Whether the dialog adds or edits is read from the
 * caption, not from a flag.
 */
#include "add_app_calendar.h"

#include <algorithm>
#include <optional>

#include "appointment_save.h"
#include "buttons.h"
#include "calendar_names.h"
#include "calendar_tab.h"
#include "containers.h"
#include "date_picker.h"
#include "graphic_controls.h"
#include "language.h"
#include "language_tokens.h"
#include "list_controls.h"
#include "message_box.h"
#include "text_controls.h"

// Filled by the caller before the dialog opens and read after it closes; every instance shares it.
TAddAppParams AddAppParams;

namespace {

// Index 0 is English and 1 Danish; any other caption puts the dialog in edit mode.
const char* const AddCaptions[] = {"Add Appointment...", "Tilføj aftale..."};

// The number typed or chosen in box, when it is one of one or two digits from first to last.
std::optional<int> TimePart(const TComboBox& box, int first, int last) {
    const std::string text = box.Text();
    // At most two characters, so stoi cannot overflow, and digits only, so a sign or blank is
    // refused. For example, "7" gives 7 and "007" is refused.
    if (text.empty() || text.size() > 2 || !std::ranges::all_of(text, [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    const int value = std::stoi(text);
    if (value < first || value > last)
        return std::nullopt;
    return value;
}

template <class Control>
Control* Place(TComponent* owner, TWinControl* parent, const char* name, int left, int top, int width, int height) {
    auto* control = new Control(owner);
    control->SetName(name);
    control->SetParent(parent);
    control->SetBounds(left, top, width, height);
    return control;
}

} // namespace

TaddApp::TaddApp(TComponent* owner, const TLanguage& language)
    : TForm(owner), language_(language), languageCode_(language.GetCountry().str()) {
    SetName("addApp");
    SetCaption(AddCaptions[0]);
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetBounds(0, 0, 420, 330);

    addAppImage = Place<TImage>(this, this, "addAppImage", 0, 0, 420, 330);
    addAppImage->SetStretch(true);

    Panel1 = Place<TPanel>(this, this, "Panel1", 10, 10, 400, 270);
    Label2 = Place<TLabel>(this, Panel1, "Label2", 10, 12, 120, 18);
    Label2->SetCaption("Time : ");
    addAppDate = Place<TDateTimePicker>(this, Panel1, "addAppDate", 130, 8, 150, 24);
    addAppDate->SetDateFormat(dfLong);
    // The lists offer the half hours; a stored time off the half hour shows as typed text.
    addHour = Place<TComboBox>(this, Panel1, "addHour", 290, 8, 48, 24);
    for (int hour = FirstHour; hour <= LastHour; ++hour)
        addHour->Items().Add(TwoDigitText(hour));
    addMin = Place<TComboBox>(this, Panel1, "addMin", 342, 8, 48, 24);
    addMin->Items().Add("00");
    addMin->Items().Add("30");
    Label1 = Place<TLabel>(this, Panel1, "Label1", 10, 44, 120, 18);
    Label1->SetCaption("Subject : ");
    addAppSub = Place<TEdit>(this, Panel1, "addAppSub", 130, 40, 260, 24);
    addAppSub->SetMaxLength(SubjectLength);
    TFont subjectFont = addAppSub->Font();
    subjectFont.Name = "Verdana";
    subjectFont.SetSize(10);
    subjectFont.Style = fsBold;
    addAppSub->SetFont(subjectFont);
    Label3 = Place<TLabel>(this, Panel1, "Label3", 10, 76, 200, 18);
    Label3->SetCaption("Appointment Text : ");
    addAppMemo = Place<TMemo>(this, Panel1, "addAppMemo", 10, 98, 380, 160);
    addAppMemo->SetMaxLength(BodyLength);
    addAppMemo->SetScrollBars(ssVertical);
    addAppMemo->SetWordWrap(true);

    BitBtn1 = Place<TBitBtn>(this, this, "BitBtn1", 190, 290, 105, 30);
    BitBtn1->SetCaption("Reset");
    BitBtn1->OnClick = [this](TObject* sender) { BitBtn1Click(sender); };
    BitBtn2 = Place<TBitBtn>(this, this, "BitBtn2", 305, 290, 105, 30);
    BitBtn2->SetCaption("Save");
    BitBtn2->OnClick = [this](TObject* sender) { BitBtn2Click(sender); };

    OnCreate = [this](TObject* sender) { FormCreate(sender); };
}

bool TaddApp::EditMode() const {
    // A caption equal to the add caption in either language means a new appointment.
    return AddAppParams.Caption != AddCaptions[0] && AddAppParams.Caption != AddCaptions[1];
}

void TaddApp::ShowTime(int hour, int minute) {
    addHour->SetText(TwoDigitText(hour));
    addMin->SetText(TwoDigitText(minute));
}

void TaddApp::FormCreate(TObject*) {
    const TCalendarLanguage language = CalendarLanguageOf(languageCode_);
    // Cleared on each creation so that the flags of an earlier dialog do not carry over.
    AddAppParams.Saved = false;
    AddAppParams.Gone = false;
    SetCaption(AddAppParams.Caption);
    Label1->SetCaption(InLanguage(language, "Subject", "Emne"));
    addAppDate->SetDate(AddAppParams.Date);
    addAppSub->SetText(AddAppParams.Subject);
    addAppMemo->SetText(AddAppParams.Body);
    ShowTime(AddAppParams.Hour, AddAppParams.Minute);
    if (language == TCalendarLanguage::Danish) {
        // A caption is cleared only where its Danish glyph loaded, so a missing bitmap leaves the
        // English text on the button.
        for (auto [button, file] : {std::pair{BitBtn1, "Buttons/reset_bt_DK.bmp"}, {BitBtn2, "Buttons/save_bt_DK.bmp"}})
            if (LoadButtonGlyph(*button, AddAppParams.ProgramFolder, file))
                button->SetCaption("");
    }
}

void TaddApp::BitBtn1Click(TObject*) {
    // Editing goes back to the stored values; adding clears to an empty appointment at
    // FirstHour:00.
    if (EditMode()) {
        addAppSub->SetText(AddAppParams.Subject);
        addAppMemo->SetText(AddAppParams.Body);
        ShowTime(AddAppParams.Hour, AddAppParams.Minute);
    } else {
        addAppSub->SetText("");
        addAppMemo->SetText("");
        ShowTime(FirstHour, 0);
    }
}

void TaddApp::Refuse(const char* english, const char* danish, const char* englishCaption, const char* danishCaption) {
    const TCalendarLanguage language = CalendarLanguageOf(languageCode_);
    MessageBox({mtError, mbOK, InLanguage(language, englishCaption, danishCaption), InLanguage(language, english, danish)});
}

void TaddApp::BitBtn2Click(TObject*) {
    const TDateParts date = DecodeDate(addAppDate->Date());
    const std::optional<int> hour = TimePart(*addHour, FirstHour, LastHour);
    // Any minute 0..59 is accepted, although the list offers only 00 and 30.
    const std::optional<int> minute = TimePart(*addMin, 0, 59);
    const std::string subject = addAppSub->Text();
    const std::string body = addAppMemo->Text();
    // The checks run in order (subject, body, '#', time), and only the first failure is reported.
    if (subject.empty())
        return Refuse("Please enter subject text.", "Skriv venligst emnetekst.", "No Text", "Ingen tekst");
    if (body.empty())
        return Refuse("Please enter body text.", "Skriv venligst hovedtekst.", "No Text", "Ingen tekst");
    for (TWinControl* box : {static_cast<TWinControl*>(addAppSub), static_cast<TWinControl*>(addAppMemo)}) {
        // '#' is refused because the appointment answers separate their fields with "##", which
        // such a text would break.
        if (box->Text().find('#') != std::string::npos) {
            Refuse("Character # not allowed", "Tastning af # er ikke tilladt", "Special Character", "Specielt tegn");
            box->SetFocus();
            return;
        }
    }
    if (!hour || !minute) {
        Refuse("Please enter the time as an hour from 09 to 17 and a minute from 00 to 59.",
               "Skriv venligst tiden som en time fra 09 til 17 og et minut fra 00 til 59.", "Time", "Tid");
        (hour ? addMin : addHour)->SetFocus();
        return;
    }
    // Id 0 stores a new appointment; in edit mode the existing id is passed so that its row is
    // stored again.
    const TAppointmentSave save = SaveAppointment(AddAppParams.UserNo, EditMode() ? AddAppParams.AppointmentId : 0,
                                                  date.Day, date.Month, date.Year, *hour, *minute, body, subject);
    if (save.Refusal != TAppointmentRefusal::None)
        return TellRefusal(save);
    // Saved is set before appSaveClick closes the dialog with mrOk, so the caller sees it.
    AddAppParams.Saved = true;
    appSaveClick(this);
}

void TaddApp::TellRefusal(const TAppointmentSave& save) {
    switch (save.Refusal) {
    case TAppointmentRefusal::Clash:
        return Refuse("Appointment already exist at selected time.", "En aftale eksisterer allerede for valgte tid.",
                      "Duplicacy", "Gentagelse");
    case TAppointmentRefusal::Gone:
        MessageBox({mtError, mbOK, Caption(), language_.GetToken(Tok::AppointmentGone)});
        // Gone tells the caller that the appointment no longer exists, and the dialog closes with
        // mrCancel.
        AddAppParams.Gone = true;
        SetModalResult(mrCancel);
        return;
    case TAppointmentRefusal::Locked:
        // A locked store leaves the dialog open with its fields intact for another try.
        MessageBox({mtError, mbOK, Caption(), language_.GetToken(Tok::AppointmentsLocked)});
        return;
    default:
        // Any other refusal shows the kernel's reason inside the token's text, or the bare reason
        // when the token cannot be formatted.
        MessageBox({mtError, mbOK, Caption(),
                    language_.FormatToken(Tok::AppointmentNotStored, {save.Reason}).value_or(save.Reason)});
    }
}

void TaddApp::appSaveClick(TObject*) {
    // Shared by the Save path, this closes the modal dialog as accepted.
    SetModalResult(mrOk);
}
