/*
 * Carries saved layout records to and from live forms, fonts and controls. A placement is saved
 * from a form's state and bounds. It is restored by fitting the record into the screen's work
 * area, or into the main window's MDI client for a child window. A font record is applied to a
 * control when it is valid and otherwise filled from the control.
 */
#include "layout_controls.h"

#include "application.h"
#include "controls.h"
#include "font.h"
#include "forms.h"
#include "screen.h"

// Record styles are copied straight into TFont styles under FontStyleBits, which holds only while
// these constants are equal.
static_assert(FontStyleBold == fsBold && FontStyleItalic == fsItalic && FontStyleUnderline == fsUnderline &&
              FontStyleStrikeOut == fsStrikeOut);

TWindowPlacementRec SaveFormPlacement(const TForm* form, TWindowPlacementRec record) {
    record.Valid = form != nullptr;
    // Without a form, the record comes back unchanged apart from Valid being false.
    if (!form)
        return record;
    record.WindowState = form->WindowState();
    if (record.WindowState == wsNormal) {
        record.Left = form->Left();
        record.Top = form->Top();
        record.Width = form->Width();
        record.Height = form->Height();
    }
    return record;
}

TWindowPlacementRec RestoreFormPlacement(TForm& form, TWindowPlacementRec record) {
    const bool child = form.FormStyle() == fsMDIChild;
    TRect area = Screen->WorkAreaRect();
    if (child) {
        // A child window is drawn only within the main window's client that the speed panel leaves.
        TForm* main = Application->MainForm();
        // Without a main form the area is empty, and the record is applied unfitted.
        area = main ? main->MDIClientRect() : TRect{};
    }
    if (area.Width() > 0 && area.Height() > 0)
        record = FitPlacement(record, area);
    form.SetWindowState(record.WindowState);
    if (record.WindowState == wsNormal) {
        form.SetBounds(record.Left, record.Top, record.Width, record.Height);
        // The record sizes the client; the frame around it, too, lies on the work area.
        if (!child) {
            form.KeepFrameOnWorkArea();
            // Saving again takes the bounds as KeepFrameOnWorkArea left them, so the answer
            // records where the window really is.
            record = SaveFormPlacement(&form, record);
        }
    }
    record.Valid = true;
    return record;
}

void ApplyFontRec(TFont& font, const TFontRec& record) {
    font.Name = record.Name.str();
    font.Color = record.Color;
    font.Style = record.Style & FontStyleBits;
    font.SetSize(record.Size);
}

TFontRec GetControlFont(const TControl& control, TFontRec record) {
    const TFont& font = control.Font();
    record.Name = font.Name;
    record.Size = font.Size();
    record.Style = font.Style & FontStyleBits;
    return record;
}

TFontRec ExchangeControlFont(TControl& control, TFontRec record) {
    if (record.Valid) {
        TFont font = control.Font();
        ApplyFontRec(font, record);
        control.SetFont(font);
        return record;
    }
    record = GetControlFont(control, record);
    // GetControlFont leaves the colour alone, so it is read here.
    record.Color = control.Font().Color;
    record.Valid = true;
    return record;
}
