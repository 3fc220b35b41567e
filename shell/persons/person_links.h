#pragma once

#include <string>

#include "forms.h"

// What the person dialog asks of the search dialog.
class TNamePicker {
public:
    // Each shows its list modally and answers mrOk when an entry was chosen.
    virtual TModalResult PickName(bool FirstNameFirst) = 0;
    virtual TModalResult PickGroup() = 0;
    virtual std::string SelectedText() const = 0;
    virtual std::string SelectedFirstName() const = 0;
    virtual std::string SelectedLastName() const = 0;

protected:
    ~TNamePicker() = default;
};

// What the search dialog asks of the person dialog.
class TPersonPreview {
public:
    // Loads the stored person, or clears the dialog when none is stored under the names.
    virtual void LoadPerson(const std::string& FirstName, const std::string& LastName) = 0;
    // Shows a stored person's names and current page without changing the edit state.
    virtual void PreviewPerson(const std::string& FirstName, const std::string& LastName) = 0;
    // Lists the shown person's groups anew.
    virtual void ReloadGroups() = 0;
    virtual std::string GetFirstName() = 0;
    virtual std::string GetLastName() = 0;

protected:
    ~TPersonPreview() = default;
};
