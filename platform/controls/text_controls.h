#pragma once

#include "controls.h"
#include "string_list.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

// A caption; "&" marks the accelerator of its FocusControl, "&&" shows one "&".
class TLabel : public TControl {
public:
    explicit TLabel(TComponent* owner);

    void SetText(std::string_view text) override;
    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    bool WordWrap() const;
    void SetWordWrap(bool wrap);
    // With AutoSize the label takes the size of its caption whenever the caption changes.
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize);
    TWinControl* FocusControl() const { return focusControl_; }
    void SetFocusControl(TWinControl* control);

protected:
    void ApplyFont() override;

private:
    QLabel* Label() const;
    void ShowCaption();

    TAlignment alignment_ = taLeftJustify;
    bool autoSize_ = true;
    TWinControl* focusControl_ = nullptr;
};

enum TEditCharCase { ecNormal, ecUpperCase, ecLowerCase };

// A one-line text box. OnChange follows every change of the text, also one made by the program.
class TEdit : public TWinControl {
public:
    explicit TEdit(TComponent* owner);

    std::string Text() const override;
    void SetText(std::string_view text) override;
    // At most this many characters can be typed; 0 is no limit.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int length);
    // Typed letters are turned to this case.
    TEditCharCase CharCase() const { return charCase_; }
    void SetCharCase(TEditCharCase charCase);
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
    void SelectAll();
    // The selection: its first character (counted from 0) and its length in characters; a new
    // start empties the selection, and a length runs from the start.
    int SelStart() const;
    void SetSelStart(int start);
    int SelLength() const;
    void SetSelLength(int length);
    // While on, only the digits 0-9 enter the box, also by pasting or dropping: a text with any
    // other character is refused whole.
    bool DigitsOnly() const { return digitsOnly_; }
    void SetDigitsOnly(bool digitsOnly);

    TNotifyEvent OnChange;

private:
    QLineEdit* Edit() const;
    void TypedText();

    int maxLength_ = 0;
    TEditCharCase charCase_ = ecNormal;
    bool digitsOnly_ = false;
    // The last text of a digits-only box, put back when a change brings anything else.
    std::string digitsText_;
};

enum TScrollStyle { ssNone, ssHorizontal, ssVertical, ssBoth };

// A text box of several lines. Lines and the shown text are one: a change of either shows in the other.
class TMemo : public TWinControl {
public:
    explicit TMemo(TComponent* owner);

    std::string Text() const override;
    void SetText(std::string_view text) override;
    TStringList& Lines() { return lines_; }
    const TStringList& Lines() const { return lines_; }
    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
    bool WordWrap() const;
    void SetWordWrap(bool wrap);
    void SetScrollBars(TScrollStyle style);
    void Clear() { SetText(""); }
    // Adds a line after the last one and scrolls to it, at the cost of that line alone (a change
    // of Lines shows the whole text anew).
    void AppendLine(std::string_view line);
    // At most this many characters can be typed or pasted (what goes beyond is cut); 0 is no
    // limit. A longer text that the program sets stays whole.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int length);

    // The selection: its first character (counted from 0), its length in characters, its text.
    int SelStart() const;
    void SetSelStart(int start);
    int SelLength() const;
    void SetSelLength(int length);
    std::string SelText() const;

    TNotifyEvent OnChange;

protected:
    // A double click selects the run of non-blank characters under the mouse, marks such as "*"
    // included, before OnDblClick. Without a PopupMenu a right click shows no menu of its own.
    bool WidgetEvent(QObject* watched, QEvent* event) override;
    // Over the text, crDefault is the text cursor, or the arrow while the text cannot be selected.
    void ApplyCursor() override;

private:
    QPlainTextEdit* Editor() const;
    void SelectRunAt(int x, int y);
    // Cuts what the last change inserted beyond MaxLength; answers whether it cut.
    bool CutToMaxLength();

    TStringList lines_;
    bool syncing_ = false;
    bool settingText_ = false;
    int maxLength_ = 0;
    // The text the last change of the user inserted, in positions of the document.
    int insertedFrom_ = 0, insertedTo_ = 0;
};

// A read-only box of formatted text with both scroll bars; the program puts plain lines in it.
class TRichEdit : public TMemo {
public:
    explicit TRichEdit(TComponent* owner);
};
