#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "buttons.h"
#include "date_picker.h"
#include "kernel_binding.h"
#include "preview_form.h"
#include "print_calendar.h"
#include "report_source.h"

namespace {

// A month's calendar report with every content, from the print button to the preview's pages:
// the kernel's answers for 31 days, the layout filled and rendered. The target is under 2 s.
void BM_MonthReportIntoPreview(benchmark::State& state) {
    setenv("SELVARIN_APPOINTMENTS_DB", SELVARIN_DIST_DIR "/astroAppointments.mdb", 0);
    RegisterPerson({"Ann", "Lee", "Aarhus", 6, 8, 1941, 4, 16, 0, -10.13, 56.09, -1.00, 0}, "UK", -1.00, 0);
    PrintCalParams = {0, 0, "Calendar Report for Ann Lee", "Eva Holm"};
    // Aarhus in January.
    TKernelReportSource source([](int, int) { return TClockOffsets{-1.00, 0}; });
    for (auto _ : state) {
        std::unique_ptr<TprntCal> dialog(TForm::NewForm<TprntCal>(
            nullptr, "UK", SELVARIN_DIST_DIR "/Data/trendData.dfm", SELVARIN_DIST_DIR "/", source));
        dialog->DateTimePicker2->SetDate(EncodeDate(2004, 1, 1));
        dialog->DateTimePicker3->SetDate(EncodeDate(2004, 1, 31));
        for (TCheckBox* box : {dialog->CheckBox1, dialog->CheckBox2, dialog->CheckBox3, dialog->CheckBox4,
                               dialog->CheckBox5, dialog->CheckBox6})
            box->SetChecked(true);
        dialog->prntBtnClick(dialog->prntBtn);
        state.PauseTiming();
        delete dialog->Preview();
        state.ResumeTiming();
    }
    DeleteKernelUser();
}
BENCHMARK(BM_MonthReportIntoPreview)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
