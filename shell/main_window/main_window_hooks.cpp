#include "main_window.h"

#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include <vector>

#include "application.h"
#include "buttons.h"
#include "help_context.h"
#include "kiv_setup.h"
#include "language.h"
#include "language_forms.h"
#include "menus.h"
#include "quick_help_window.h"
#include "screen.h"
#include "search_dlg.h"
#include "text_controls.h"
#include "wheel_window.h"

namespace {

constexpr int HelpButtonHelp = 999;
constexpr TCursor NoCursor = crDefault;

// The items that act on child windows.
constexpr const char* ChildWindowItems[] = {
    "miCloseName", "miCascade", "miTile", "miArrangeIcon", "miMinimizeAllWindows", "miRestoreAllWindows",
    "miCloseAllWindows",
};

// What a help click on the control shows: a speed button's tag (the tool bar's negative tags
// only beep), a label's focus control's number, else the number of the control or its parents.
int HelpNumberOf(const TControl& control) {
    if (const auto* button = dynamic_cast<const TSpeedButton*>(&control))
        return button->Tag();
    if (const auto* label = dynamic_cast<const TLabel*>(&control); label && label->FocusControl())
        return HelpContextOf(*label->FocusControl());
    return HelpContextOf(control);
}

// Menus answer help clicks themselves, as their commands ask for help first.
bool InMenu(const QWidget* widget) {
    for (; widget; widget = widget->parentWidget())
        if (qobject_cast<const QMenu*>(widget) || qobject_cast<const QMenuBar*>(widget))
            return true;
    return false;
}

bool Contains(const TRect& r, TPoint p) {
    return p.X >= r.Left && p.X < r.Right && p.Y >= r.Top && p.Y < r.Bottom;
}

} // namespace

void TForm_KIV_Main::InstallApplicationHooks(bool Install) {
    auto& helpButton = dynamic_cast<TSpeedButton&>(*FindComponent("HlpBtn"));
    if (!Install) {
        if (eventHook_ == 0)
            return;
        Application->RemoveEventHook(eventHook_);
        eventHook_ = 0;
        Application->OnHelp = nullptr;
        Application->OnException = nullptr;
        Application->OnMenuCommand = nullptr;
        helpButton.OnClick = nullptr;
        return;
    }
    eventHook_ = Application->AddEventHook([this](QObject* receiver, QEvent* event) {
        return AppMessage(receiver, event);
    });
    Application->OnHelp = [this](int data) { AppHelp(data); };
    Application->OnException = [this](TObject* sender, const std::exception& e) { AppException(sender, e); };
    Application->OnMenuCommand = [this](TObject* sender) { AppMenuCommand(sender); };
    helpButton.OnClick = [this](TObject* sender) { HlpBtnClick(sender); };
}

bool TForm_KIV_Main::AppMessage(QObject* Receiver, QEvent* Event) {
    const auto endAltHelp = [this] {
        if (AltHelpMode)
            Screen->SetCursor(NoCursor);
        AltHelpMode = false;
    };
    // Alt help lasts while the key is really held: the release of Alt+F4 stays with the window
    // manager, and a program without the focus hears of no key.
    const bool press = Event->type() == QEvent::MouseButtonPress || Event->type() == QEvent::MouseButtonDblClick;
    if (Event->type() == QEvent::ApplicationDeactivate ||
        (press && !(static_cast<QMouseEvent*>(Event)->modifiers() & Qt::AltModifier)))
        endAltHelp();
    // Input reaches a window first and then the widget inside it: only the widget counts.
    if (!Receiver->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(Receiver);
    // The user takes the layout over with a key or click in the main window shown as saved: a later
    // resize leaves it alone. A key on a start-up message or a click on the splash is no work on it.
    if ((Event->type() == QEvent::KeyPress || Event->type() == QEvent::MouseButtonPress) &&
        widget->window() == Widget()->window() && Showing())
        childLayout_.reset();
    switch (Event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(Event)->key();
        AltHelpMode = key == Qt::Key_Alt;
        if (AltHelpMode) {
            Screen->SetCursor(HelpCursor);
            return false;
        }
        if (key == Qt::Key_F12 && KIV_Language->TestMode) {
            if (TForm* active = Screen->ActiveForm())
                ShowTokenIds(*KIV_Language, *active);
            return true;
        }
        return false;
    }
    case QEvent::KeyRelease:
        endAltHelp();
        return false;
    case QEvent::MouseButtonRelease:
        // The release of a help click stays eaten, so that the control never sees a click.
        if (eatLeftRelease_ && static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton) {
            eatLeftRelease_ = false;
            return true;
        }
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        break;
    default:
        return false;
    }

    if (static_cast<QMouseEvent*>(Event)->button() != Qt::LeftButton || !(AltHelpMode || HelpButtonMode) ||
        InMenu(widget))
        return false;
    HelpForm = nullptr;
    HelpControl = nullptr;
    eatLeftRelease_ = false;
    // The press may go to a window that is not active yet: the form under it comes first.
    const TControl* pressed = TControl::ControlOf(widget);
    TForm* under = pressed ? pressed->ParentForm() : nullptr;
    if (TForm* active = Screen->ActiveForm(); under || active) {
        const QPoint global = static_cast<QMouseEvent*>(Event)->globalPosition().toPoint();
        const TPoint at{global.x(), global.y()};
        std::vector<TForm*> candidates{under, active};
        for (int i = 0; i < MDIChildCount(); ++i)
            candidates.push_back(MDIChildren(i));
        candidates.push_back(this);
        for (TForm* form : candidates)
            if (form && form->Showing() && (HelpControl = FindControlAt(form, at, true))) {
                HelpForm = form;
                break;
            }
        if (!HelpControl || !QuickHelpAvailable || !QHelpWin)
            return false;
        eatLeftRelease_ = true;
        QHelpWin->SetBlinkControl(HelpForm);
        QHelpWin->ShowHelp(HelpNumberOf(*HelpControl));
        // Alt help lasts while the key is held.
        if (AltHelpMode)
            return true;
    }
    // The help button gives help for one click.
    HelpButtonMode = false;
    Screen->SetCursor(NoCursor);
    return eatLeftRelease_;
}

void TForm_KIV_Main::AppMenuCommand(TObject*) {
    if (Screen->Cursor() != NoCursor)
        Screen->SetCursor(NoCursor);
}

TControl* TForm_KIV_Main::FindControlAt(TWinControl* Parent, TPoint ScreenPoint, bool IncludeDisabled) {
    if (!Contains(Parent->ClientRect(), Parent->ScreenToClient(ScreenPoint)))
        return nullptr;
    for (int i = Parent->ControlCount() - 1; i >= 0; --i) {
        TControl* child = Parent->Controls(i);
        if (!child->Visible() || (!IncludeDisabled && !child->Enabled()) ||
            !Contains(TRect{0, 0, child->Width(), child->Height()}, child->ScreenToClient(ScreenPoint)))
            continue;
        if (auto* windowed = dynamic_cast<TWinControl*>(child))
            if (TControl* found = FindControlAt(windowed, ScreenPoint, IncludeDisabled))
                return found;
        return child;
    }
    return Parent;
}

void TForm_KIV_Main::RequestIdlePass() {
    if (idlePassQueued_)
        return;
    idlePassQueued_ = true;
    Application->QueueIdleWork([this, alive = QPointer<QWidget>(Widget())] {
        if (!alive)
            return;
        // A dialog that queues work during the pass gets the next one.
        idlePassQueued_ = false;
        AppIdle();
    });
}

void TForm_KIV_Main::AppIdle() {
    if (Loading) {
        idleWorkWaits_ = true;
        return;
    }
    if (PrintDialogsIdle)
        PrintDialogsIdle();
    if (SearchDlg)
        SearchDlg->FillPending();
}

void TForm_KIV_Main::LoadingDone() {
    Loading = false;
    if (idleWorkWaits_) {
        idleWorkWaits_ = false;
        RequestIdlePass();
    }
}

void TForm_KIV_Main::AppHelp(int Data) {
    // No help file exists: help always goes to the quick-help window.
    if (QuickHelpAvailable && QHelpWin)
        QHelpWin->ShowHelp(Data);
}

void TForm_KIV_Main::AppException(TObject*, const std::exception& E) {
    Application->ShowException(E);
}

void TForm_KIV_Main::EnableChildWindowItems() {
    const bool children = MDIChildCount() > 0;
    for (const char* name : ChildWindowItems)
        MenuItemNamed(*this, name).SetEnabled(children);
}

void TForm_KIV_Main::UpdateMenuItems() {
    EnableChildWindowItems();
    const TForm* active = Screen->ActiveForm();
    const auto* wheel = dynamic_cast<const TWheelWin*>(FWheelWin.Form());
    const bool wheelShown = wheel && active == wheel && wheel->GetCurrentTab() == 1;
    const bool interpretationShown = FInterpWin.Form() && active == FInterpWin.Form();
    MenuItemNamed(*this, "miCopyToClipboard").SetEnabled(wheelShown || interpretationShown);
}

void TForm_KIV_Main::HlpBtnClick(TObject*) {
    if (!HelpButtonMode) {
        HelpButtonMode = true;
        Screen->SetCursor(HelpCursor);
        return;
    }
    if (QuickHelpAvailable && QHelpWin)
        QHelpWin->ShowHelp(HelpButtonHelp);
    if (!AltHelpMode) {
        HelpButtonMode = false;
        Screen->SetCursor(NoCursor);
    }
}
