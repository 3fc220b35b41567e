/*
 * Gives other parts of the program the main window's language, clock, folders and start-up texts,
 * the current person's birth data and the Here-and-Now offsets, mostly by returning stored fields.
 * The group and dynamic-analysis dialogs open modally only when they exist.
 */
#include "main_window.h"

#include <QDateTime>

#include "calendar_view.h"
#include "dynamic_analysis_dlg.h"
#include "group_dlg.h"
#include "kernel_binding.h"
#include "language.h"
#include "local_day.h"

TLanguage& TForm_KIV_Main::Language() const {
    return *KIV_Language;
}

QDateTime TForm_KIV_Main::ClockMoment() const {
    return Clock();
}

void TForm_KIV_Main::SetSpeedBarCaption(const std::string& Caption) {
    if (auto* button = dynamic_cast<TControl*>(FindComponent("SpeedButton1")))
        button->SetCaption(Caption);
}

TCalendarView* TForm_KIV_Main::InterpretationView() const {
    return FInterpWin.As<TCalendarView>();
}

// The thirteen person fields are packed in brace order, so they must stay in the order
// TKernelPerson lists its members.
TKernelPerson TForm_KIV_Main::CalendarPerson() const {
    return {CurPersonFirstName, CurPersonLastName, CurPersonTown,  CurPersonDay,       CurPersonMonth,
            CurPersonYear,      CurPersonHour,     CurPersonMinute, CurPersonSecond,   CurPersonLongitude,
            CurPersonLatitude,  CurPersonZone,     CurPersonSummer};
}

int TForm_KIV_Main::KernelUser() const {
    return KernelUserId;
}

TClockOffsets TForm_KIV_Main::HereNowOffsets() const {
    return {HereNowZone, HereNowSummer};
}

std::string TForm_KIV_Main::ProgramFolderPath() const {
    return ProgramFolder;
}

std::string TForm_KIV_Main::StartupPlace() const {
    return StartupPlace1;
}

std::string TForm_KIV_Main::StartupPersonNames() const {
    return StartupPersonName();
}

void TForm_KIV_Main::ShowGroupDialog() {
    if (GroupDlg)
        GroupDlg->ShowModal();
}

void TForm_KIV_Main::ShowDynamicAnalysisOptions() {
    if (DynaDlg)
        DynaDlg->ShowModal();
}

TPersonNames TForm_KIV_Main::GroupSelection() const {
    TPersonNames names;
    // GroupDlg is tested in the loop condition, so a missing dialog gives an empty list and no
    // call through null.
    for (int i = 0; GroupDlg && i < GroupDlg->GetSelectedCount(); ++i)
        names.emplace_back(GroupDlg->GetSelectedFirstName(i), GroupDlg->GetSelectedLastName(i));
    return names;
}
