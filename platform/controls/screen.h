#pragma once

#include <map>
#include <vector>

#include <QCursor>
#include <QPointer>
#include <QWidget>

#include "cursor.h"
#include "geometry.h"
#include "object.h"

class TForm;

// The screen: its size, the forms on it, the active one, and the screen-wide cursor.
class TScreen {
public:
    // The screen-wide cursor: crDefault lets each control show its own.
    TCursor Cursor() const { return cursor_; }
    void SetCursor(TCursor cursor);
    // Makes ScreenCursor and the hourglass of engine code switch this cursor.
    void InstallCursorHook();
    // Registers an application cursor (positive numbers) for Cursor and the controls' Cursor.
    void SetCustomCursor(TCursor number, const QCursor& cursor) { custom_[number] = cursor; }
    QCursor QtCursor(TCursor cursor) const;

    int Width() const;
    int Height() const;
    // The part of the screen that windows may take (without panels), in screen coordinates.
    TRect WorkAreaRect() const;
    // The colour depth: bits per pixel over all colour planes (the number of colours is 2 to its
    // power); 0 without a screen.
    int ColorDepth() const;
    // The mouse position in screen coordinates.
    TPoint CursorPos() const;

    // The forms in creation order.
    int FormCount() const { return int(forms_.size()); }
    TForm* Forms(int index) const { return forms_.at(std::size_t(index)).form; }
    // The form whose window is active, or the active MDI child of an active MDI form; nullptr
    // when none is.
    TForm* ActiveForm() const;
    // Raised when ActiveForm changes, a switch between MDI children included.
    TNotifyEvent OnActiveFormChange;
    // Raises OnActiveFormChange when ActiveForm is no longer the form it last answered.
    void CheckActiveForm();

private:
    friend class TForm;
    // The window is the form's own top-level window, for ActiveForm.
    void AddForm(TForm* form, QWidget* window) { forms_.push_back({form, window}); }
    void RemoveForm(TForm* form) {
        std::erase_if(forms_, [form](const RegisteredForm& f) { return f.form == form; });
        if (lastActive_ == form)
            lastActive_ = nullptr;
    }
    bool Registered(const TForm* form) const;

    TCursor cursor_ = crDefault;
    std::map<TCursor, QCursor> custom_;
    struct RegisteredForm {
        TForm* form;
        QPointer<QWidget> window;
    };
    std::vector<RegisteredForm> forms_;
    TForm* lastActive_ = nullptr;
};

extern TScreen* const Screen;
