#pragma once

#include <memory>

#include "controls.h"
#include "modal_result.h"
#include "window_state.h"

class QEventLoop;
class QMainWindow;
class QMdiArea;
class QMdiSubWindow;
class TBitmap;
class TMainMenu;

enum TCloseAction { caNone, caHide, caFree, caMinimize };
enum TFormStyle { fsNormal, fsMDIForm, fsMDIChild, fsStayOnTop };
// How Tile arranges the child forms: one above the other, or side by side.
enum TTileMode { tbHorizontal, tbVertical };
// The window's frame: none, a fixed size, resizable, or a fixed dialog frame without minimise and
// maximise buttons.
enum TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog };
// Where the window appears when it is shown: where its bounds put it, or centred on the screen.
enum TPosition { poDesigned, poScreenCenter };

using TCloseEvent = std::function<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = std::function<void(TObject* Sender, bool& CanClose)>;

// A window. Derived forms create their controls in the constructor; NewForm then raises OnCreate.
// Left, Top, Width and Height are the window's position and its size without the frame.
class TForm : public TWinControl {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    // Creates a form and raises its OnCreate, once its constructor has built it; a form whose
    // OnCreate raises is freed.
    template <class Form, class... Args> static Form* NewForm(Args&&... args) {
        std::unique_ptr<Form> form(new Form(std::forward<Args>(args)...));
        form->DoCreate();
        return form.release();
    }

    std::string Text() const override;
    void SetText(std::string_view text) override;
    TRect ClientRect() const override;
    // The canvas that OnPaint draws the form's background on.
    TCanvas& Canvas();
    void Invalidate() override;

    void SetVisible(bool visible) override;
    // Shows the window and brings it to the front.
    void Show();
    // Asks OnCloseQuery, then closes as OnClose decides: hide (the default), free, minimise or
    // nothing. A modal form ends its modal loop with mrCancel; the main form ends the program.
    void Close();
    // Frees the form once the event that called this has returned.
    void Release();

    // Shows the form modally and answers the ModalResult that ended it.
    TModalResult ShowModal();
    TModalResult ModalResult() const { return modalResult_; }
    // A modal form closes once its result is not mrNone.
    void SetModalResult(TModalResult result);
    bool Modal() const { return modalLoop_ != nullptr; }

    TWindowState WindowState() const;
    void SetWindowState(TWindowState state);
    TFormStyle FormStyle() const { return style_; }
    // fsMDIChild places the form inside the main form, which must be an fsMDIForm; fsStayOnTop
    // keeps its window above the others.
    void SetFormStyle(TFormStyle style);
    TFormBorderStyle BorderStyle() const { return borderStyle_; }
    void SetBorderStyle(TFormBorderStyle style);
    TPosition Position() const { return position_; }
    void SetPosition(TPosition position) { position_ = position; }
    bool KeyPreview() const { return keyPreview_; }
    void SetKeyPreview(bool preview) { keyPreview_ = preview; }
    TForm* AsForm() const override { return const_cast<TForm*>(this); }
    bool PreviewsKeys() const override { return keyPreview_; }
    void SetMenu(TMainMenu* menu);
    // The control that has the focus within this form.
    TWinControl* ActiveControl() const;

    // Of an fsMDIForm: the area its child forms are drawn in, from 0,0: the client area less its
    // aligned controls, laid out first when the window is hidden. Empty for other forms.
    TRect MDIClientRect();
    // The thickness of the window's frame on each side (title bar included); nothing for a
    // child form, whose bounds are its frame's. Before the window manager has framed the window,
    // the frame of the last window it framed.
    TRect FrameMargins() const;
    // Moves and cuts a window of normal state so that it lies, frame and all, on the screen's
    // work area (an fsMDIForm's child forms keep within its client area); a window the window
    // manager has not framed yet is fitted again once it is.
    void KeepFrameOnWorkArea();
    // Of an fsMDIForm: its child forms, in the order they were placed.
    int MDIChildCount() const;
    TForm* MDIChildren(int index) const;
    TForm* ActiveMDIChild() const;
    TTileMode TileMode() const { return tileMode_; }
    void SetTileMode(TTileMode mode) { tileMode_ = mode; }
    // Of an fsMDIForm: fills its client area with the child forms that are neither hidden nor
    // minimised, in the order they were placed: full-height columns of equal width (tbVertical)
    // or full-width rows of equal height (tbHorizontal).
    void Tile();
    // Of an fsMDIForm: the visible child forms that are not minimised overlap from the top left
    // of its client area, each a step further down and right that shows the title bar of the one
    // behind, the active one last and on top. A maximised one is restored first. Each keeps its
    // size, cut to the client area right of and below its place and no less than half the area's
    // width and height; where that leaves no room, the steps start again at the top left.
    void Cascade();
    // Of an fsMDIForm: the minimised child forms in a row along the bottom of the client area,
    // in the order they were placed.
    void ArrangeIcons();
    // The form as it is drawn now, without its frame: a picture of its Width and Height.
    std::unique_ptr<TBitmap> GetFormImage() const;

    TNotifyEvent OnCreate;
    TNotifyEvent OnShow;
    TNotifyEvent OnActivate;
    TNotifyEvent OnDeactivate;
    TNotifyEvent OnPaint;
    TCloseEvent OnClose;
    TCloseQueryEvent OnCloseQuery;
    // Raised at the start of destruction; derived forms clean up in their own destructor.
    TNotifyEvent OnDestroy;

    virtual void DoCreate();
    virtual bool CloseQuery();
    virtual void DoShow();
    virtual void Activate();
    virtual void Deactivate();
    virtual void Paint();

protected:
    QWidget* FrameWidget() const override;
    bool WidgetEvent(QObject* watched, QEvent* event) override;
    void AlignClientArea(const TRect& rest) override;

private:
    QWidget* Window() const;
    // Enter that no control took clicks the focused button, or else the default button, and
    // Escape the cancel button; the default and the cancel button take the focus first, as under
    // the mouse.
    bool ClickButtonForKey(int qtKey);
    void MdiChildActivated(QMdiSubWindow* window);
    // The window's flags from FormStyle and BorderStyle; the place it is shown at from Position.
    void ApplyWindowFlags();
    // The window manager has drawn its frame around the window.
    bool Framed() const;
    void PlaceOnScreen();

    std::unique_ptr<ControlCanvas> canvas_;
    QPointer<QMainWindow> window_;
    QPointer<QMdiSubWindow> subWindow_;
    QPointer<QMdiArea> mdiArea_;
    QPointer<QMdiSubWindow> activeChild_;
    TFormStyle style_ = fsNormal;
    bool fitWhenFramed_ = false;
    TTileMode tileMode_ = tbHorizontal;
    TFormBorderStyle borderStyle_ = bsSizeable;
    TPosition position_ = poDesigned;
    TModalResult modalResult_ = mrNone;
    QEventLoop* modalLoop_ = nullptr;
    bool keyPreview_ = false;
    bool closing_ = false;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
