#pragma once

#include <map>
#include <sstream>
#include <string>

#include <QTimer>

#include "astro_utils.h"
#include "buttons.h"
#include "common_dialogs.h"
#include "control_translators.h"
#include "file_text.h"
#include "kiv_printer_fixture.h"
#include "modal_run.h"
#include "page_dlg.h"
#include "print_progress.h"
#include "text_controls.h"

// The page printer on the PDF file printer, the settings as shipped and the page layout dialog,
// with the font dialog answered by the test.
class PrintDialogsTest : public KivPrinterTest {
protected:
    void SetUp() override {
        KivPrinterTest::SetUp();
        RegisterControlTranslators();
        settings.LoadFromIni(std::string(SELVARIN_DIST_DIR) + "/KIV.STD");
        pageDlg = TForm::NewForm<TPageDlg>(nullptr, language, settings, printer, fontDialog);
        progress = TForm::NewForm<TPrintProgress>(nullptr, language, printer, *pageDlg);
    }
    void TearDown() override {
        InstallCommonDialogScript(nullptr);
        delete progress;
        delete pageDlg;
        KivPrinterTest::TearDown();
    }
    // Every font dialog confirms the font given.
    static void AnswerFontDialogs(const TFont& chosen) {
        InstallCommonDialogScript([chosen](TCommonDialog& dialog) {
            dynamic_cast<TFontDialog&>(dialog).SetFont(chosen);
            return true;
        });
    }
    // The settings file by section: the lines of each, keyed by its name.
    static std::map<std::string, std::string> IniSections(const std::string& path) {
        std::map<std::string, std::string> sections;
        std::istringstream in(ReadFileText(path));
        std::string line, section;
        while (std::getline(in, line)) {
            if (!line.empty() && line.front() == '[')
                section = line;
            else
                sections[section] += line + "\n";
        }
        return sections;
    }

    // Runs the steps from the event loop once the modal loop of execute runs, before the job that
    // it queued starts; answers execute's result.
    static TModalResult BeforeTheJob(const std::function<TModalResult()>& execute, std::function<void()> steps) {
        QTimer::singleShot(0, std::move(steps));
        return execute();
    }
    // A book text of our own under its key (Book, Chapter, a blank, Code3, Code4): words and a
    // last word that names it, "Last" and the key's digits.
    void AddBookText(const std::string& key, int words) {
        const std::string name = key.substr(0, 4) + key.substr(5, 4);
        std::string text;
        for (int i = 0; i < words; ++i)
            text += "Word" + name + " ";
        text += "Last" + name;
        AddBookRecord(key, "Keys of " + name, text);
    }
    static std::string BookKey(int code) { return "0920 " + TwoDigitText(code) + "01"; }

    TFontDialog fontDialog{nullptr};
    TPageDlg* pageDlg = nullptr;
    TPrintProgress* progress = nullptr;
};
