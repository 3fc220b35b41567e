#pragma once

#include <string>

#include "forms.h"

class TButton;
class TDataCollection;
class TEdit;
class TLanguage;
class TNamePicker;
class TOpenDialog;
class TSpeedButton;
class TsfChkBox;

// Imports the persons of a name file of the older program into the person table, optionally all
// into one group. The menu command creates it, sets the names of the last import, shows it
// modally and reads both names back.
class TImpDlg : public TForm {
public:
    static constexpr int HelpNumber = 14;

    // picker: the search dialog's group picker, nullptr when there is none.
    TImpDlg(TComponent* owner, TLanguage& language, TDataCollection& tables, TNamePicker* picker);

    void SetFileName(const std::string& name);
    void SetGroupName(const std::string& name);
    std::string GetFileName() const;
    std::string GetGroupName() const;

    // Imports one file and tells the user how it went; answers the number of persons inserted or
    // overwritten. Records with impossible birth data are skipped, as are names already stored
    // unless overwrite is set. A file that is not a regular one, or cannot be read, is named in
    // the message. A person that cannot be stored ends the import: the count so far is shown and
    // the table's error raised, the persons before it kept. A person and its membership of the
    // group are stored together or not at all, also on a full disk or when the program is killed,
    // so that a later import brings both.
    int ImportNameFile(const std::string& fileName, const std::string& groupName, bool overwrite);

    TEdit *Edit_File_Name, *Edit_Group_Name;
    TSpeedButton *SpeedButton_Accept_Name, *SpeedButton_Accept_Group;
    TsfChkBox* CheckBox1;
    TButton *Button1, *Button2, *Button3;  // OK, Cancel, Help
    TOpenDialog* OpenDialog1;

    void Activate() override;

    void OkClick();
    void ChooseFile();
    void ChooseGroup();

private:
    // Stores one person; false when it was already stored and overwrite is off.
    bool StorePerson(const struct TNameFilePerson& person, bool overwrite);
    // With the first person imported the group is made too.
    void AddMembership(const TNameFilePerson& person, const std::string& groupName, bool firstImported);

    TLanguage& language_;
    TDataCollection& tables_;
    TNamePicker* picker_;
};
