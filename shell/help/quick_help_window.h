#pragma once

#include <string>

#include <QPointer>

#include "forms.h"
#include "popup_deactivation.h"
#include "quick_help_link.h"

class TDataCollection;
class TKeyWordWindow;
class TKivSetup;
class TLanguage;
class TMemo;
class TRichEdit;
class TTimer;

// The quick-help window: one help text by its number, or one book text by its key, above the
// other windows. A double click on a word marked with "*" in a help text shows that keyword's
// help in a popup.
class TQHelpWin : public TForm, public TQuickHelpLink {
public:
    static constexpr int HelpNumber = 706;

    TQHelpWin(TComponent* owner, TLanguage& language, TDataCollection& tables, TKivSetup& settings);
    ~TQHelpWin() override;

    // Shows help text N; a repeated request in the same language only brings the window to the
    // front. N of 0 or less, or a number without a text, beeps.
    void ShowHelp(int N) override;
    // Shows the book text of the key "BBCC 3344" (book, chapter, code 3, code 4).
    void ShowBookText(const std::string& key);
    void ShowTitledBookText(const std::string& Caption, const std::string& Key) override;
    // Registers the control whose caption the window keeps while shown (and the timer blinks),
    // unless Closing is set; nullptr clears it.
    void SetBlinkControl(TControl* control);

    // Set by the main window when it closes.
    bool Closing = false;
    // The number shown last: -1 before any, -2 after a book text.
    int LastHelpNumber() const { return lastHelpNumber_; }
    const std::string& LastLanguage() const { return lastLanguage_; }
    const std::string& LastBookKey() const { return lastBookKey_; }

    TMemo* Memo1;
    TRichEdit* RichEdit_KIV;
    TTimer* Timer1;
    TKeyWordWindow* Popup = nullptr;

    void Activate() override;
    void Deactivate() override;
    void DoShow() override;
    void Resize() override;

protected:
    bool WidgetEvent(QObject* watched, QEvent* event) override;

private:
    std::string CurrentLanguage() const;
    void ShowMemo(bool memo);
    void ShowKeywordHelp();
    void BlinkTick();
    TControl* BlinkControl() const;
    // Whether the rich-text box's row y (from its top) lies in one of its link bands.
    static bool InLinkBand(int y);
    void LinkMouseMove(int y);
    void LinkMouseDown(int y);

    TLanguage& language_;
    TDataCollection& tables_;
    TKivSetup& settings_;
    QPointer<QWidget> blinkWidget_;
    std::string savedCaption_;
    std::string lastLanguage_;
    int lastHelpNumber_ = -1;
    std::string lastBookKey_;
    bool blinkPhase_ = false;
    TPopupDeactivation deactivation_{Popup};
};

// True from the creation of the quick-help window to its destruction.
extern bool QuickHelpAvailable;
// The quick-help window of the running program; nullptr while there is none.
extern TQHelpWin* QHelpWin;
