/*
 * Checks the common dialogs without showing them. It checks file pattern matching directly, then
 * the file list an open dialog builds from a temporary folder. Execute is driven through a script
 * installed by ScriptedDialogs: the script stands in for the user, edits the dialog, and returns
 * whether it is confirmed, so the tests check what Execute makes of each answer.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "common_dialogs.h"
#include "temp_dir.h"

namespace {

// Answers every common dialog through the given script while it lives.
class ScriptedDialogs {
public:
    // The script stays installed for this object's lifetime, and the destructor removes it so
    // later tests show no scripted answers. Copying is deleted so that only one destructor removes
    // the script.
    explicit ScriptedDialogs(TCommonDialogScript script) { InstallCommonDialogScript(std::move(script)); }
    ~ScriptedDialogs() { InstallCommonDialogScript(nullptr); }
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;
};

TEST(CommonDialogs, FilePatternsMatchInAnyLetterCase) {
    struct Case {
        const char* patterns;
        const char* name;
        bool matches;
    };
    // Case never matters. Patterns may be listed with ";" and blanks. "?" takes exactly one
    // character, so "sign1" has too few. A match must reach the end of the name. "*.*" also
    // matches a name without a dot, and an empty pattern matches nothing.
    for (const Case& c : {Case{"*.BMP", "sign01.bmp", true},
                          {"*.dat", "NAMES.DAT", true},
                          {"*.bmp; *.png", "Logo.Png", true},
                          {"sign??.bmp", "SIGN01.BMP", true},
                          {"sign??.bmp", "sign1.bmp", false},
                          {"*.dat", "names.dat.bak", false},
                          {"*.*", "README", true},
                          {"", "README", false}})
        EXPECT_EQ(MatchesFilePatterns(c.patterns, c.name), c.matches) << c.patterns << " " << c.name;
}

class OpenDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Creates four files, holding one byte each, in mixed letter case for the filters to pick
        // from.
        for (const char* name : {"sign01.bmp", "SIGN02.BMP", "notes.txt", "NAMES.DAT"})
            std::ofstream(folder / name) << "x";
    }
    std::string In(const char* name) const { return (folder / name).string(); }
    TempDir folder;
};

TEST_F(OpenDialogTest, TheFilterInUseDecidesTheListedFiles) {
    TOpenDialog names(nullptr);
    names.SetInitialDir(folder.str());
    // The filter string alternates descriptions and patterns. The index counts the pairs from 1,
    // so index 2 selects "All files" and lists all four files.
    names.SetFilter("Telvo Namefiles (*.dat)|*.dat|All files (*.*)|*.*");
    EXPECT_EQ(names.ListedFiles(), std::vector<std::string>{In("NAMES.DAT")});
    names.SetFilterIndex(2);
    EXPECT_EQ(names.ListedFiles().size(), 4u);

    TOpenPictureDialog pictures(nullptr);
    pictures.SetInitialDir(folder.str());
    // The second filter of the picture dialog lists only the two bitmaps, whatever their letter
    // case, in the order expected here.
    pictures.SetFilterIndex(2);
    EXPECT_EQ(pictures.ListedFiles(), (std::vector<std::string>{In("SIGN02.BMP"), In("sign01.bmp")}));
}

TEST_F(OpenDialogTest, ScriptedChoiceGetsTheDefaultExtensionAndMustExist) {
    TOpenDialog dialog(nullptr);
    dialog.SetInitialDir(folder.str());
    dialog.SetDefaultExt("txt");
    std::string answer;
    // Each Execute hands the current answer to the dialog as the chosen file name and confirms it.
    ScriptedDialogs script([&](TCommonDialog& d) {
        static_cast<TOpenDialog&>(d).SetFileName(answer);
        return true;
    });

    // "notes" has no extension, so the default "txt" is added.
    answer = In("notes");
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName(), In("notes.txt"));

    // Once ofFileMustExist is set, confirming a name that does not exist makes Execute return
    // false. An existing name is kept exactly as given.
    dialog.SetOptions(ofFileMustExist);
    answer = In("missing.txt");
    EXPECT_FALSE(dialog.Execute()) << "a file that does not exist is no choice";
    answer = In("NAMES.DAT");
    EXPECT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName(), In("NAMES.DAT"));
}

TEST(CommonDialogs, ColourAndFontAreChosenOrKept) {
    TColorDialog colour(nullptr);
    colour.SetColor(clWhite);
    TFontDialog font(nullptr);
    bool confirm = false;
    // Returning false is a cancel. When confirming, the casts tell which dialog is asking, and
    // each dialog gets its new value.
    ScriptedDialogs script([&](TCommonDialog& d) {
        if (!confirm)
            return false;
        if (auto* c = dynamic_cast<TColorDialog*>(&d))
            c->SetColor(clRed);
        if (auto* f = dynamic_cast<TFontDialog*>(&d)) {
            TFont chosen = f->Font();
            chosen.Name = "DejaVu Serif";
            chosen.SetSize(14);
            f->SetFont(chosen);
        }
        return true;
    });
    // A cancelled colour dialog keeps the white it was given.
    EXPECT_FALSE(colour.Execute());
    EXPECT_EQ(colour.Color(), clWhite);
    confirm = true;
    EXPECT_TRUE(colour.Execute());
    EXPECT_EQ(colour.Color(), clRed);
    EXPECT_TRUE(font.Execute());
    EXPECT_EQ(font.Font().Name, "DejaVu Serif");
    EXPECT_EQ(font.Font().Size(), 14);
}

} // namespace
