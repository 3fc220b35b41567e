#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "color.h"
#include "component.h"
#include "font.h"

// A common dialog of the desktop: shown modally by Execute, it holds the user's choice afterwards.
class TCommonDialog : public TComponent {
public:
    using TComponent::TComponent;

    // The window title; empty gives the desktop's own title.
    const std::string& Title() const { return title_; }
    void SetTitle(std::string_view title) { title_ = title; }

    // Shows the dialog; true when the user confirmed a choice, false when he cancelled.
    bool Execute();

protected:
    // The desktop's dialog: true with the choice stored in the dialog.
    virtual bool Run() = 0;
    // A confirmed choice as the dialog finally keeps it; false when it does not stand.
    virtual bool Accept() { return true; }

private:
    std::string title_;
};

// While a script is installed no dialog is shown: the script answers Execute for every common
// dialog (tests). It sets the dialog's value as a user would and answers true to confirm.
using TCommonDialogScript = std::function<bool(TCommonDialog& dialog)>;
void InstallCommonDialogScript(TCommonDialogScript script);

class TColorDialog : public TCommonDialog {
public:
    using TCommonDialog::TCommonDialog;
    // The colour shown first, and after Execute the one chosen.
    TColor Color() const { return color_; }
    void SetColor(TColor color) { color_ = color; }

protected:
    bool Run() override;

private:
    TColor color_ = clBlack;
};

class TFontDialog : public TCommonDialog {
public:
    using TCommonDialog::TCommonDialog;
    // The font shown first, and after Execute the one chosen (name, size in points, style).
    const TFont& Font() const { return font_; }
    void SetFont(const TFont& font) { font_ = font; }

protected:
    bool Run() override;

private:
    TFont font_;
};

// TOpenDialog::Options bits.
using TOpenOptions = std::uint8_t;
constexpr TOpenOptions ofReadOnly = 1;      // the files cannot be renamed or deleted in the dialog
constexpr TOpenOptions ofFileMustExist = 2; // only an existing file can be chosen

// True when the file name matches one of the patterns separated by ";" ("*.bmp;*.dib"), with
// "*" and "?" as wildcards, in any letter case.
bool MatchesFilePatterns(std::string_view patterns, std::string_view fileName);

// The choice of one file to open.
class TOpenDialog : public TCommonDialog {
public:
    using TCommonDialog::TCommonDialog;

    // Pairs of description and patterns, all separated by "|":
    // "Telvo Namefiles (*.dat)|*.dat|All files (*.*)|*.*".
    const std::string& Filter() const { return filter_; }
    void SetFilter(std::string_view filter) { filter_ = filter; }
    // The pair in use, from 1.
    int FilterIndex() const { return filterIndex_; }
    void SetFilterIndex(int index) { filterIndex_ = index; }
    // The folder shown first; empty gives the working folder.
    const std::string& InitialDir() const { return initialDir_; }
    void SetInitialDir(std::string_view folder) { initialDir_ = folder; }
    // Added with a "." to a chosen name that has no extension.
    const std::string& DefaultExt() const { return defaultExt_; }
    void SetDefaultExt(std::string_view extension) { defaultExt_ = extension; }
    TOpenOptions Options() const { return options_; }
    void SetOptions(TOpenOptions options) { options_ = options; }
    // The file shown first, and after Execute the path of the one chosen.
    const std::string& FileName() const { return fileName_; }
    void SetFileName(std::string_view path) { fileName_ = path; }

    // The paths of the files in InitialDir that the filter in use lets the dialog list, by name.
    std::vector<std::string> ListedFiles() const;

protected:
    bool Run() override;
    bool Accept() override;

private:
    // The patterns of the pair in use; "*" when the filter has none.
    std::string Patterns() const;

    std::string filter_;
    int filterIndex_ = 1;
    std::string initialDir_;
    std::string defaultExt_;
    TOpenOptions options_ = 0;
    std::string fileName_;
};

// The open dialog with the filter of the pictures the program reads.
class TOpenPictureDialog : public TOpenDialog {
public:
    explicit TOpenPictureDialog(TComponent* owner);
};
