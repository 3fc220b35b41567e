#pragma once

#include "coordinate_boxes.h"
#include "forms.h"

class TButton;
class TDataCollection;
class TEdit;
class TLanguage;
class TPersonDialog;
class TSearchDlg;
class TSpeedButton;

// Adds a birth place that the atlas lacks to PLACES, under the person dialog's country, with
// the coordinates shown there. Modal result 1 after a place was stored, 2 on Close.
class TSavePlaceDlg : public TForm {
public:
    static constexpr int HelpNumber = 500;

    // pickers: the search dialog for the zone and summer-time definitions; nullptr leaves the
    // boxes to typing.
    TSavePlaceDlg(TComponent* owner, TLanguage& language, TDataCollection& tables, TPersonDialog& person,
                  TSearchDlg* pickers);

    TEdit* Edit1;                     // place name
    TEdit *Edit28, *Edit30, *Edit32;  // latitude degrees, minutes, N/S
    TEdit *Edit34, *Edit36, *Edit38;  // longitude degrees, minutes, E/W
    TEdit *Edit_Time_Zone, *Edit_Summer_Time;
    TSpeedButton *SpeedButton_Time_Zone, *SpeedButton_Summer_Time;
    TButton *ButtonOK, *ButtonCancel;

    // Each show; activation comes back after every box shown over the dialog.
    void DoShow() override;
    void SavePlace();

private:
    void EnableSave();
    bool CoordinatesValid();
    void PickDefinition(bool zone);

    TLanguage& language_;
    TDataCollection& tables_;
    TPersonDialog& person_;
    TSearchDlg* pickers_;
    TSignedRow latitude_{}, longitude_{};
};
