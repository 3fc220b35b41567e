#pragma once

#include <string>

#include "forms.h"

class TButton;
class TComboBox;
class TLabel;
class TPanel;
class TPrintDialog;
class TSpeedButton;
class tAlPreview;

// The window that shows a report's pages, moves through them, zooms and prints them. It frees
// itself when closed, and its pages with it.
class TfrmPreview : public TForm {
public:
    explicit TfrmPreview(TComponent* owner);
    ~TfrmPreview() override;

    TPanel* ToolPanel;
    TSpeedButton* btnPrintNow;
    TLabel* Label1;
    TComboBox* cbxScale;
    TSpeedButton* spbfirst;
    TSpeedButton* spbPrev;
    TPanel* Panel1;
    TSpeedButton* spbNext;
    TSpeedButton* spbLast;
    TButton* btnClose;
    tAlPreview* Previewer;
    TPrintDialog* PrintDialog1;
    // The title of the print jobs, which names their files; the caption when empty.
    std::string JobTitle;

    // After the report run: the first page and its counter.
    void ShowFirstPage() { spbfirstClick(this); }

    void spbfirstClick(TObject* Sender);
    void spbPrevClick(TObject* Sender);
    void spbNextClick(TObject* Sender);
    void spbLastClick(TObject* Sender);
    void cbxScaleChange(TObject* Sender);
    void btnPrintNowClick(TObject* Sender);
    void btnCloseClick(TObject* Sender);
    void FormKeyDown(TObject* Sender, TKeyCode& Key, TShiftState Shift);
    void FormCloseQuery(TObject* Sender, bool& CanClose);
    void FormClose(TObject* Sender, TCloseAction& Action);

private:
    // Moves the preview's page, then shows the counter.
    void Move(void (tAlPreview::*step)());
};
