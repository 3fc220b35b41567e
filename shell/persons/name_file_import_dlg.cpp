/*
 * Builds the import form and reads a name file record by record into the person table, optionally
 * linking each stored person to a group. OkClick passes the file name, group and overwrite choice
 * to ImportNameFile, which decodes each record with ReadNameFileRecord and writes a person through
 * StorePerson and AddMembership inside one joint transaction. The group is looked up, and created
 * if absent, only together with the first person actually stored. A closing message counts the
 * persons stored and the impossible records, and the dialog closes with OK only when at least one
 * person was stored.
 */
#include "name_file_import_dlg.h"

#include "astro_controls.h"
#include "buttons.h"
#include "check_box.h"
#include "common_dialogs.h"
#include "cursor.h"
#include "executable_folder.h"
#include "form_building.h"
#include "graphic_controls.h"
#include "joint_transaction.h"
#include "kiv_data.h"
#include "language.h"
#include "language_tokens.h"
#include "name_file_record.h"
#include "person_links.h"
#include "quick_help_window.h"
#include "text_controls.h"

TImpDlg::TImpDlg(TComponent* owner, TLanguage& language, TDataCollection& tables, TNamePicker* picker)
    : TForm(owner), language_(language), tables_(tables), picker_(picker) {
    DesignDialog(*this, "ImpDlg", Tok::ImportCaption, "Import Names", HelpNumber, 430, 170);
    PlaceControl<TLabel>(this, this, "Label1", Tok::NameFileLabel, {10, 14, 110, 30}, "Name file:");
    Edit_File_Name = PlaceControl<TEdit>(this, this, "Edit_File_Name", 0, {110, 10, 300, 32});
    SpeedButton_Accept_Name = PlaceControl<TSpeedButton>(this, this, "SpeedButton_Accept_Name", 0, {302, 10, 324, 32}, "...");
    PlaceControl<TLabel>(this, this, "Label2", Tok::GroupLabel, {10, 46, 110, 62}, "&Group:");
    Edit_Group_Name = PlaceControl<TEdit>(this, this, "Edit_Group_Name", 0, {110, 42, 300, 64});
    Edit_Group_Name->SetMaxLength(40);
    SpeedButton_Accept_Group = PlaceControl<TSpeedButton>(this, this, "SpeedButton_Accept_Group", 0, {302, 42, 324, 64}, "...");
    CheckBox1 = PlaceControl<TsfChkBox>(this, this, "CheckBox1", Tok::OverwriteDuplicates, {10, 80, 300, 100},
                                        "Overwrite duplicate names");
    // OK carries mrNone, so a click does not close the form by itself; OkClick decides.
    Button1 = PlaceButton(*this, "Button1", 506, {334, 10, 420, 35}, "O&K", mrNone);
    Button1->SetHelpContext(16);
    Button1->SetDefault(true);
    Button2 = PlaceButton(*this, "Button2", 507, {334, 42, 420, 67}, "&Cancel", mrCancel);
    Button2->SetHelpContext(17);
    Button2->SetCancel(true);
    Button3 = PlaceButton(*this, "Button3", 502, {334, 74, 420, 99}, "&Help", mrNone);
    Button3->SetHelpContext(18);
    OpenDialog1 = new TOpenDialog(this);
    OpenDialog1->SetName("OpenDialog1");
    OpenDialog1->SetDefaultExt("dat");

    // OK is enabled only while the file box holds text.
    Edit_File_Name->OnChange = [this](TObject*) { Button1->SetEnabled(!Edit_File_Name->Text().empty()); };
    Button1->OnClick = [this](TObject*) { OkClick(); };
    Button3->OnClick = [](TObject*) {
        // Help shows only when the quick-help window exists.
        if (QHelpWin)
            QHelpWin->ShowHelp(HelpNumber);
    };
    SpeedButton_Accept_Name->OnClick = [this](TObject*) { ChooseFile(); };
    SpeedButton_Accept_Group->OnClick = [this](TObject*) { ChooseGroup(); };

    language_.TranslateForm(*this);
    Edit_File_Name->SetText("");
    Edit_Group_Name->SetText("");
    CheckBox1->SetChecked(false);
    // OK stays off until a file name is typed or chosen.
    Button1->SetEnabled(false);
}

void TImpDlg::SetFileName(const std::string& name) { Edit_File_Name->SetText(name); }
void TImpDlg::SetGroupName(const std::string& name) { Edit_Group_Name->SetText(name); }
std::string TImpDlg::GetFileName() const { return Edit_File_Name->Text(); }
std::string TImpDlg::GetGroupName() const { return Edit_Group_Name->Text(); }

void TImpDlg::Activate() {
    TForm::Activate();
    Edit_File_Name->SetFocus();
}

void TImpDlg::OkClick() {
    // A run that stores nobody keeps the dialog open, so another file or setting can be tried.
    if (ImportNameFile(Edit_File_Name->Text(), Edit_Group_Name->Text(), CheckBox1->Checked()) > 0)
        SetModalResult(mrOk);
}

void TImpDlg::ChooseFile() {
    OpenDialog1->SetFilter("Telvo Namefiles (*.dat)|*.dat|All files (*.*)|*.*");
    OpenDialog1->SetInitialDir(ExecutableFolder());
    OpenDialog1->SetTitle(language_.GetToken(Tok::OpenNameFileTitle));
    if (OpenDialog1->Execute())
        Edit_File_Name->SetText(OpenDialog1->FileName());
}

void TImpDlg::ChooseGroup() {
    // Without a picker the group button does nothing.
    if (picker_ && picker_->PickGroup() == mrOk)
        Edit_Group_Name->SetText(picker_->SelectedText());
}

bool TImpDlg::StorePerson(const TNameFilePerson& person, bool overwrite) {
    TKivTable& names = tables_.NAME();
    TIndexScope primary(names, "");
    const bool found = names.FindKey({person.FirstName, person.LastName});
    // A duplicate without overwrite is left as it is and answers false, so the caller neither
    // commits nor counts it.
    if (found && !overwrite)
        return false;
    if (found)
        names.Edit();
    else
        names.Append();
    names.FieldByName("FirstName").SetAsString(person.FirstName);
    names.FieldByName("LastName").SetAsString(person.LastName);
    names.FieldByName("BirthDate").SetAsString(person.BirthDate);
    names.FieldByName("BirthTime").SetAsString(person.BirthTime);
    names.FieldByName("TimeZone").SetAsString(person.TimeZone);
    names.FieldByName("Latitude").SetAsInteger(person.Latitude);
    names.FieldByName("Longitude").SetAsInteger(person.Longitude);
    // Every imported person, overwritten ones included, gets summer time '+0000'.
    names.FieldByName("SummerTime").SetAsString("+0000");
    names.PostOrCancel();
    return true;
}

void TImpDlg::AddMembership(const TNameFilePerson& person, const std::string& groupName, bool firstImported) {
    // Only the first stored person checks for the group; by then it exists for the persons after
    // it.
    if (firstImported) {
        TKivTable& groups = tables_.GROUPS();
        TIndexScope byName(groups, "GroupName");
        if (!groups.FindKey({groupName}))
            groups.AppendRecord({groupName});
    }
    TKivTable& memberships = tables_.NAMEGRPS();
    TIndexScope primary(memberships, "");
    // A membership already present is left alone, so importing the same file again adds no
    // duplicates.
    if (!memberships.FindKey({person.FirstName, person.LastName, groupName}))
        memberships.AppendRecord({person.FirstName, person.LastName, groupName});
}

int TImpDlg::ImportNameFile(const std::string& fileName, const std::string& groupName, bool overwrite) {
    const auto unreadable = [&] {
        ShowInfo(language_.FormatToken(Tok::NameFileUnreadable, {fileName}).value_or(fileName));
    };
    TNameFile file;
    if (!file.Open(fileName)) {
        unreadable();
        return 0;
    }
    THourglass hourglass;
    int count = 0, impossible = 0;
    // Starts as End so showClosing reads a defined value even when Next throws before its first
    // answer.
    TNameFile::TRead outcome = TNameFile::TRead::End;
    const auto showClosing = [&] {
        std::string closing = std::to_string(count) + language_.GetToken(Tok::NamesImported);
        if (impossible > 0)
            closing += " " + language_.FormatToken(Tok::ImpossibleRecordsFormat, {impossible}).value_or(std::to_string(impossible));
        // A Partial ending adds a note that the last record was incomplete.
        if (outcome == TNameFile::TRead::Partial)
            closing += " " + language_.GetToken(Tok::IncompleteLastRecord);
        ShowInfo(closing);
    };
    TNameFileBytes bytes;
    try {
        while ((outcome = file.Next(bytes)) == TNameFile::TRead::Record) {
            TNameFilePerson person;
            const TNameFileVerdict verdict = ReadNameFileRecord(bytes, person);
            // A record without the marker stops the reading; count, the persons stored so far,
            // goes into the message.
            if (verdict == TNameFileVerdict::NoMarker) {
                ShowInfo(language_.FormatToken(Tok::NotANameFileFormat, {count})
                             .value_or(language_.GetToken(Tok::NotANameFilePrefix) + std::to_string(count) +
                                       language_.GetToken(Tok::NotANameFileSuffix)));
                break;
            }
            // Impossible records are counted here and skipped by the next check.
            if (verdict == TNameFileVerdict::Impossible)
                ++impossible;
            if (verdict != TNameFileVerdict::Person)
                continue;
            // A person stands or falls with its membership, so that a later import brings both.
            std::vector<TTable*> written{&tables_.NAME()};
            // The transaction holds NAME always, NAMEGRPS with a group, and GROUPS only while
            // nobody has been stored yet, the only case in which AddMembership may append a group.
            // Because count grows only after a commit, a first record refused as a duplicate
            // leaves the group check to the next one.
            if (!groupName.empty())
                written.push_back(&tables_.NAMEGRPS());
            if (!groupName.empty() && count == 0)
                written.push_back(&tables_.GROUPS());
            TJointTransaction write(written);
            // A refused duplicate is skipped without Commit and is not counted.
            if (!StorePerson(person, overwrite))
                continue;
            if (!groupName.empty())
                AddMembership(person, groupName, count == 0);
            write.Commit();
            ++count;
        }
    } catch (...) {
        // The persons stored so far stay; the error itself goes to the application's handler.
        showClosing();
        // The closing message is shown before the exception is rethrown.
        throw;
    }
    showClosing();
    // A read failure is reported after the closing message, so the persons stored before it are
    // still told.
    if (outcome == TNameFile::TRead::Failed)
        unreadable();
    return count;
}
