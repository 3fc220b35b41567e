#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <utility>

#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "ask_dlg.h"
#include "beep_counter.h"
#include "main_window.h"
#include "modal_watchdog.h"
#include "person_dlg.h"
#include "planetary_table.h"
#include "scripted_boxes.h"
#include "search_dlg.h"
#include "shipped_help.h"
#include "text_controls.h"

// Owns the scripted steps of one test, so that steps that never ran end with it.
inline QObject*& ScriptOwner() {
    static QObject* owner = nullptr;
    return owner;
}

// Runs steps once ready() holds, from the event loop: inside the modal loop of a box or
// dialog that the code under test opens.
inline void WhenReady(std::function<bool()> ready, std::function<void()> steps) {
    auto* timer = new QTimer(ScriptOwner());
    timer->setInterval(1);
    QObject::connect(timer, &QTimer::timeout, [timer, ready = std::move(ready), steps = std::move(steps),
                                               pending = std::make_shared<TPendingModalStep>()] {
        if (!ready())
            return;
        timer->stop();
        timer->deleteLater();
        steps();
    });
    timer->start();
}

// Answers the next question of the question box.
inline void AnswerQuestion(TModalResult answer) {
    WhenReady([] { return AskDlg && AskDlg->Modal(); }, [answer] { AskDlg->SetModalResult(answer); });
}

// Runs steps in the search dialog once its list is filled.
inline void WhenPicking(TSearchDlg& search, std::function<void()> steps) {
    WhenReady([&search] { return search.Modal() && !search.ListPending(); }, std::move(steps));
}

// Gives each box its text.
inline void SetTexts(std::initializer_list<std::pair<TEdit*, const char*>> boxes) {
    for (const auto& [box, text] : boxes)
        box->SetText(text);
}

// Types into the box as the user does.
inline void TypeInto(TEdit& edit, const char* text) {
    auto* line = static_cast<QLineEdit*>(edit.Widget());
    line->setFocus();
    line->selectAll();
    QTest::keyClicks(line, QString::fromUtf8(text));
}

// The person dialog and the search dialog over a fresh copy of the shipped tables. A modal window
// that no scripted step waits for fails the test.
struct PersonDialogs {
    explicit PersonDialogs(const std::string& code = "UK") : shipped(code) {
        OpenEphemerisFile(SELVARIN_DIST_DIR "/");
        ScriptOwner() = &scripts;
        AskDlg = &ask;
        SearchDlg = &search;
        NameDlg = &dialog;
    }
    ~PersonDialogs() {
        AskDlg = nullptr;
        SearchDlg = nullptr;
        ScriptOwner() = nullptr;
    }
    PersonDialogs(const PersonDialogs&) = delete;
    PersonDialogs& operator=(const PersonDialogs&) = delete;

    QObject scripts;
    TModalWatchdog watchdog;
    ShippedHelp shipped;
    TAskDlg ask{nullptr, shipped.language};
    TSearchDlg search{nullptr, shipped.language, shipped.tables};
    TNameDlg dialog{nullptr, shipped.language, shipped.tables, shipped.settings, &search};
    ScriptedBoxes boxes;
};
