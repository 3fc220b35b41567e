#pragma once

#include <string>
#include <vector>

#include "brush.h"
#include "controls.h"
#include "graphic_controls.h"
#include "pen.h"
#include "shape.h"
#include "text_controls.h"

class TAlLabel;

// What a field prints on a row it has no value for.
extern const std::string EndText;

// A printable control of a report band. Print draws it into a rectangle of the current page of
// AlPrinterInstance.
class tAlControl : public TGraphicControl {
public:
    // Throws Exception unless parent is a band or nullptr.
    void SetParent(TWinControl* parent) override;

    // Whether the control prints; the layout's "visible".
    bool PrintVisible() const { return printVisible_; }
    void SetPrintVisible(bool visible) { printVisible_ = visible; }

    virtual void Print(const TRect& rect);
    virtual void PrintText(TCanvas& canvas, const TRect& rect, const std::string& text) = 0;
    // Moves on to the value of the next row; answers whether there is one.
    virtual bool NextValue() { return false; }
    virtual std::string GetPrintText() { return Caption(); }

protected:
    explicit tAlControl(TComponent* owner);

private:
    bool printVisible_ = true;
};

// Text in the label's font, optionally word-wrapped, on its colour unless transparent.
class TAlLabel : public tAlControl {
public:
    explicit TAlLabel(TComponent* owner);

    TAlignment Alignment() const { return alignment_; }
    void SetAlignment(TAlignment alignment);
    bool AutoSize() const { return autoSize_; }
    void SetAutoSize(bool autoSize) { autoSize_ = autoSize; }
    bool Transparent() const { return transparent_; }
    void SetTransparent(bool transparent);
    bool WordWrap() const { return wordWrap_; }
    void SetWordWrap(bool wordWrap);
    // On: a text without word wrap that is wider than the label's cell is cut to the cell with
    // "..." instead of running over its neighbours. Set by the report's owner, not by the layout.
    bool EndEllipsis() const { return endEllipsis_; }
    void SetEndEllipsis(bool endEllipsis) { endEllipsis_ = endEllipsis; }

    void PrintText(TCanvas& canvas, const TRect& rect, const std::string& text) override;

protected:
    void Paint() override;

private:
    TAlignment alignment_ = taLeftJustify;
    bool autoSize_ = true;
    bool transparent_ = true;
    bool wordWrap_ = false;
    bool endEllipsis_ = false;
};

// A label with a list of values that the report's owner fills: one value per row of its band.
class TAlField : public TAlLabel {
public:
    explicit TAlField(TComponent* owner) : TAlLabel(owner) {}

    std::vector<std::string> Values;  // duplicates kept
    int Cursor = 0;                   // index of the current value

    void ResetCursor() { Cursor = 0; }
    void ClearValues();
    // With two values or more: moves to the next one; answers whether it exists.
    bool NextValue() override;
    // The current value; the single value on every row; "~" past the end or without values,
    // except that a field named after another field plus "_" prints what that one prints.
    std::string GetPrintText() override;
    // The value after the current one, as a group link compares it.
    std::string PeekNextValue();

private:
    // The field of the same form whose name is this name without its trailing "_", or nullptr.
    TControl* MirroredControl() const;
};

enum tAlSysDataType { alr_Time, alr_Date, alr_DateTime, alr_PageNum, alr_Counter, alr_Count, alr_FormName };

// Time, date, page number, row counter or form name.
class TAlSysField : public TAlLabel {
public:
    explicit TAlSysField(TComponent* owner);

    tAlSysDataType DataType() const { return dataType_; }
    // The caption follows the kind ("#Page#", "#Counter#", ...).
    void SetDataType(tAlSysDataType type);
    // After the layout is read: the caption of the kind, now that the form has its name.
    void Loaded();

    int Counter = 0;
    bool NextValue() override;
    std::string GetPrintText() override;

private:
    tAlSysDataType dataType_ = alr_Time;
};

// A rectangle, square, rounded rectangle or square, ellipse or circle.
class TAlShape : public tAlControl {
public:
    explicit TAlShape(TComponent* owner);

    TShapeType Shape() const { return shape_; }
    void SetShape(TShapeType shape);
    TPen Pen;
    TBrush Brush;
    // Repaints after a change of Pen or Brush.
    void StyleChanged() { Invalidate(); }

    void PrintText(TCanvas& canvas, const TRect& rect, const std::string& text) override;

protected:
    void Paint() override;

private:
    TShapeType shape_ = stRectangle;
};

// A picture, stretched, centred or at the top-left; a dash-dot frame without a bitmap.
class tAlImage : public tAlControl {
public:
    explicit tAlImage(TComponent* owner);

    TPicture& Picture() { return picture_; }
    bool Autosize() const { return autosize_; }
    // On: the control takes the picture's size.
    void SetAutoSize(bool autosize);
    bool Center() const { return center_; }
    void SetCenter(bool center);
    bool Stretch() const { return stretch_; }
    void SetStretch(bool stretch);
    // After a change of the picture: the picture's size with Autosize (not while loading), repaint.
    void PicChanged();
    bool Loading = false;

    void PrintText(TCanvas& canvas, const TRect& rect, const std::string& text) override;

protected:
    void Paint() override;

private:
    void DrawPicture(TCanvas& canvas, const TRect& rect);

    TPicture picture_;
    bool autosize_ = false;
    bool center_ = true;
    bool stretch_ = true;
    TPen framePen_{clBlack, 1, psDashDot};
};

// The rectangle a label prints into: rect fitted to its print text when AutoSize is on (the right
// edge stays for right alignment, the left edge otherwise), no wider than rect with EndEllipsis.
TRect FitLabelRect(TAlLabel& label, TCanvas& canvas, const TRect& rect);
