/*
 * Shows each dialog of the shell in the language given as the test parameter, UK or DK, saves a
 * PNG grab of it and checks that the captions of its visible controls fit them. ShowAndCheck is
 * the common path: show, wait until exposed, activate, grab, require a title, then run CutCaptions
 * over the form's component tree. Modal dialogs are grabbed from a zero-delay timer queued just
 * before the blocking call. That timer runs inside the dialog's event loop and must end it with
 * Close or SetModalResult, or the call never returns. The person dialog is grabbed once per tab,
 * and the quick help popup is drawn onto its parent's grab by hand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QFontMetrics>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include "about_form.h"
#include "ask_dlg.h"
#include "buttons.h"
#include "check_box.h"
#include "containers.h"
#include "dynamic_analysis_dlg.h"
#include "form_grab.h"
#include "key_word_dlg.h"
#include "key_word_window.h"
#include "label_effect.h"
#include "memory_stream.h"
#include "owner_drawn_button.h"
#include "person_dlg.h"
#include "planetary_table.h"
#include "qt_bridge.h"
#include "quick_help_window.h"
#include "screen.h"
#include "search_dlg.h"
#include "set_now_dlg.h"
#include "shipped_help.h"
#include "show_msg.h"
#include "splash_form.h"
#include "start_choice_dlg.h"
#include "text_controls.h"

namespace {

// Blanks and accelerator marks do not take room of their own.
QString Shown(const std::string& caption) {
    QString text = QString::fromStdString(caption);
    // "&&" stands for a literal ampersand, so it is parked as \x01 while the single marks are
    // removed, then put back: "Her && Nu" becomes "Her & Nu" and "&Continue" becomes "Continue".
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

// The captions of the form's visible controls that do not fit their controls.
std::vector<std::string> CutCaptions(TComponent& owner) {
    // Collects "Name: Text" for each offending control, the raw text with its marks, so a failing
    // EXPECT_EQ lists every cut caption at once.
    std::vector<std::string> cut;
    for (int i = 0; i < owner.ComponentCount(); ++i) {
        TComponent* component = owner.Components(i);
        // Recurses first, so controls owned by child components are measured as well as the form's
        // own.
        for (const std::string& inner : CutCaptions(*component))
            cut.push_back(inner);
        auto* control = dynamic_cast<TControl*>(component);
        // Edit and memo text, forms and popup windows are not measured, nor hidden controls or
        // empty texts.
        if (!control || !control->Showing() || control->Text().empty() || dynamic_cast<TEdit*>(control) ||
            dynamic_cast<TMemo*>(control) || dynamic_cast<TForm*>(control) || dynamic_cast<TPopupWindow*>(control))
            continue;
        const QString text = Shown(control->Text());
        const bool ownerDrawn = dynamic_cast<TOwnerDrawnButton*>(control) || dynamic_cast<Tsf3dText*>(control);
        // Owner-drawn buttons and 3D text are measured with the control's Font converted at 96
        // dpi, and every other control with its Qt widget's font.
        const QFontMetrics metrics(ownerDrawn ? ToQFont(control->Font(), 96) : control->Widget()->font());
        // Buttons and group boxes lose 12 pixels of their width and owner-drawn buttons 18: a
        // 75-pixel button must fit its caption in 63.
        int room = control->Width();
        if (dynamic_cast<TButton*>(control) || dynamic_cast<TGroupBox*>(control))
            room -= 12;
        else if (dynamic_cast<TOwnerDrawnButton*>(control))
            room -= 18;
        const auto* label = dynamic_cast<TLabel*>(control);
        bool fits = true;
        // A word-wrapped label is laid out at the room's width with a 10000-pixel height, and only
        // the wrapped height must fit the control; every other caption must fit line by line in
        // the width.
        if (label && label->WordWrap())
            fits = metrics.boundingRect(QRect(0, 0, room, 10000), Qt::TextWordWrap, text).height() <= control->Height();
        else
            for (const QString& line : text.split(u'\n'))
                fits = fits && metrics.horizontalAdvance(line) <= room;
        if (!fits)
            cut.push_back(control->Name() + ": " + control->Text());
    }
    return cut;
}

void SaveGrab(TForm& form, const std::string& name) {
    // The ASSERT ends only this helper on failure; the calling test carries on.
    ASSERT_TRUE(SaveFormGrab(form, std::filesystem::path(SELVARIN_GRAB_DIR) / (name + ".png")));
}

// Splash forms pass titled false, as they have no caption to require.
void ShowAndCheck(TForm& form, const std::string& name, bool titled = true) {
    form.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Widget()->window()));
    form.Activate();
    // Lets the activation and repaint events run before the grab is taken.
    QTest::qWait(20);
    SaveGrab(form, name);
    if (titled)
        EXPECT_FALSE(form.Caption().empty()) << name;
    EXPECT_EQ(CutCaptions(form), std::vector<std::string>{}) << name;
}

class FormGrabs : public ::testing::TestWithParam<const char*> {
protected:
    // The language code is appended, so the UK and DK runs write separate files.
    std::string Name(const char* form) const { return std::string(form) + "_" + GetParam(); }
    // The shipped language, tables and settings are loaded for the parameter's language code.
    ShippedHelp shipped{GetParam()};
};

TEST_P(FormGrabs, EveryFormShowsWholeCaptions) {
    TDynaDlg dyna(nullptr, shipped.language, shipped.settings);
    ShowAndCheck(dyna, Name("DynaDlg"));
    dyna.Hide();

    // The DK run gets a dotted day-first date format, the UK run a slashed one.
    TSetNowDlg setNow(nullptr, shipped.language, std::string(GetParam()) == "DK" ? "dd.MM.yyyy" : "dd/MM/yyyy");
    ShowAndCheck(setNow, Name("SetNowDlg"));
    setNow.Hide();

    Therenowwarn hereNow(nullptr, GetParam());
    ShowAndCheck(hereNow, Name("herenowwarn"));
    hereNow.Hide();

    TAskDlg ask(nullptr, shipped.language);
    // The timer fires once Ask has entered its modal loop; Close ends that loop so Ask returns.
    QTimer::singleShot(0, [&] {
        ShowAndCheck(ask, Name("AskDlg"));
        ask.Close();
    });
    ask.Ask("", shipped.language.GetToken(736) + " " + shipped.language.GetToken(737), true);

    auto* msg = new TShowMsg(nullptr, shipped.language);
    msg->SetCaption("Selvarin");
    msg->MsgText->SetCaption(shipped.language.GetToken(737));
    ShowAndCheck(*msg, Name("ShowMsg"));
    delete msg;

    auto* splash = new TSplashForm(nullptr, SELVARIN_DIST_DIR "/");
    splash->SetProgress(40);
    ShowAndCheck(*splash, Name("SplashForm"), false);
    delete splash;

    // A site is set before the about form is made, as without one its link is hidden.
    shipped.settings.Site = "https://example.org/";
    auto* about = new TAboutForm(nullptr, shipped.language, shipped.settings);
    ShowAndCheck(*about, Name("AboutForm"));
    delete about;

    TKeyWordDlg keywords(nullptr, shipped.language, shipped.tables);
    ShowAndCheck(keywords, Name("KeyWordDlg"));
    keywords.Hide();
}

TEST_P(FormGrabs, ThePersonDialogOnEveryTabAndTheNamePicker) {
    OpenEphemerisFile(SELVARIN_DIST_DIR "/");
    TSearchDlg search(nullptr, shipped.language, shipped.tables);
    TNameDlg dialog(nullptr, shipped.language, shipped.tables, shipped.settings, &search);
    dialog.LoadPerson("Anna", "Berg");
    dialog.Show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.Widget()->window()));
    dialog.Activate();
    // Tabs 0 to 7 are grabbed and measured one by one.
    for (int tab = 0; tab < 8; ++tab) {
        dialog.TabSet1->SetTabIndex(tab);
        QTest::qWait(20);
        SaveGrab(dialog, Name(("NameDlg" + std::to_string(tab)).c_str()));
        EXPECT_EQ(CutCaptions(dialog), std::vector<std::string>{}) << "tab " << tab;
    }
    // The focused check box beside the disabled Save button of an unchanged person.
    dialog.TabSet1->SetTabIndex(0);
    // LoadPerson left the person unchanged, so Save stays disabled while the check box holds the
    // focus.
    dialog.CheckBoxUnknownTime->SetFocus();
    EXPECT_FALSE(dialog.ButtonSave->Enabled());
    QTest::qWait(20);
    SaveGrab(dialog, Name("NameDlgFocusedCheckBox"));
    dialog.Hide();

    // Each picker runs the search dialog modally, so each one is driven from a timer like the ask
    // dialog.
    const std::pair<std::function<TModalResult()>, const char*> pickers[] = {
        {[&] { return search.PickName(true); }, "SearchDlg"},
        {[&] { return search.PickCountry(); }, "SearchDlgCountries"},
        {[&] { return search.PickPlace(GetParam() == std::string("DK") ? "Danmark" : "Denmark"); }, "SearchDlgPlaces"},
        {[&] { return search.PickZone(); }, "SearchDlgZones"},
        {[&] { return search.PickSummer(); }, "SearchDlgSummers"},
        {[&] { return search.PickGroup(); }, "SearchDlgGroups"}};
    for (const auto& [pick, name] : pickers) {
        // FillPending runs before the grab; setting mrCancel then ends the modal run so pick()
        // returns and the next picker starts.
        QTimer::singleShot(0, [&, name] {
            search.FillPending();
            ShowAndCheck(search, Name(name));
            search.SetModalResult(mrCancel);
        });
        pick();
    }
}

TEST_P(FormGrabs, TheQuickHelpWindowWithItsPopup) {
    TQHelpWin help(nullptr, shipped.language, shipped.tables, shipped.settings);
    help.SetBounds(40, 40, 420, 240);
    // Number 50 is shown for the plain grab; 999 then fills the window for the help button grab.
    help.ShowHelp(50);
    ShowAndCheck(help, Name("QHelpWin"));
    help.ShowHelp(999);
    EXPECT_EQ(help.LastHelpNumber(), 999) << "the help button's text is shipped";
    QTest::qWait(20);
    SaveGrab(help, Name("QHelpWinHelpButton"));
    help.Popup->OffsetX = 200;
    help.Popup->OffsetY = 120;
    TMemoryStream text;
    TKivTable& table = shipped.tables.HELP();
    // The popup gets the help text with number 2002 straight from the HELP table.
    ASSERT_TRUE(table.FindKey({2002}));
    TDataCollection::BlobToStream(table.FieldByName("HelpText"), text);
    help.Popup->ShowStream(&text);
    QTest::qWait(20);
    // The popup is a window of its own: put it on the grab where it lies on the screen.
    QImage window = help.Widget()->window()->grab().toImage();
    QPainter painter(&window);
    // The popup's Left and Top are screen coordinates, so they are mapped into the main window
    // before its grab is painted there.
    const QPoint inWindow = help.Widget()->window()->mapFromGlobal(QPoint(help.Popup->Left(), help.Popup->Top()));
    painter.drawImage(inWindow, help.Popup->Widget()->grab().toImage());
    painter.end();
    // This grab is saved directly rather than through SaveGrab, so the directory is created here.
    std::filesystem::create_directories(SELVARIN_GRAB_DIR);
    ASSERT_TRUE(window.save(QString::fromStdString(std::string(SELVARIN_GRAB_DIR) + "/" + Name("QHelpWinPopup") + ".png")));

    // A book key of two four-digit groups switches the window to its rich text view for the last
    // grab.
    help.ShowBookText("0101 0101");
    QTest::qWait(20);
    SaveGrab(help, Name("QHelpWinBook"));
}

// Every test above runs once with UK and once with DK.
INSTANTIATE_TEST_SUITE_P(Languages, FormGrabs, ::testing::Values("UK", "DK"));

} // namespace
