#pragma once

#include <string>

#include "date_time.h"
#include "forms.h"

struct TAppointmentSave;
class TBitBtn;
class TComboBox;
class TDateTimePicker;
class TEdit;
class TImage;
class TLabel;
class TLanguage;
class TMemo;
class TPanel;

// What the Day page hands the appointment form and reads back after it closed.
struct TAddAppParams {
    // The form's caption; "Add Appointment..." or "Tilføj aftale..." adds, any other edits.
    std::string Caption;
    std::string Subject, Body;
    // The program folder, with a trailing "/", for the button pictures.
    std::string ProgramFolder;
    int AppointmentId = 0;
    int Hour = 9, Minute = 0;
    int UserNo = 0;
    TDateTime Date = 0;
    // Set when the appointment was stored.
    bool Saved = false;
    // Set when the appointment edited was no longer stored: the day must be read again.
    bool Gone = false;
};
extern TAddAppParams AddAppParams;

// The modal form in which an appointment is added or edited and stored through the kernel.
class TaddApp : public TForm {
public:
    static constexpr int SubjectLength = 100;
    static constexpr int BodyLength = 255;
    // The hours that the Day grid has rows for.
    static constexpr int FirstHour = 9, LastHour = 17;

    // language: the interface language; its code "DK" is Danish, any other English.
    TaddApp(TComponent* owner, const TLanguage& language);

    TImage* addAppImage;
    TPanel* Panel1;
    TDateTimePicker* addAppDate;
    TComboBox* addHour;
    TComboBox* addMin;
    TLabel* Label1;
    TLabel* Label2;
    TLabel* Label3;
    TEdit* addAppSub;
    TMemo* addAppMemo;
    TBitBtn* BitBtn1;
    TBitBtn* BitBtn2;

    bool EditMode() const;

    void FormCreate(TObject* Sender);
    // Reset.
    void BitBtn1Click(TObject* Sender);
    // Save.
    void BitBtn2Click(TObject* Sender);
    void appSaveClick(TObject* Sender);

private:
    void ShowTime(int hour, int minute);
    void Refuse(const char* english, const char* danish, const char* englishCaption, const char* danishCaption);
    // Tells why the kernel did not store the appointment; one that is gone closes the form.
    void TellRefusal(const TAppointmentSave& save);

    const TLanguage& language_;
    std::string languageCode_;
};
