#include <benchmark/benchmark.h>

#include <QTimer>
#include <QWidget>

#include <memory>

#include "application.h"
#include "buttons.h"
#include "kiv_setup.h"
#include "main_window.h"
#include "message_box.h"
#include "radio_button.h"
#include "screen.h"
#include "settings_hooks.h"
#include "start_choice_dlg.h"
#include "started_before.h"
#include "temp_dir.h"

namespace {

const std::string Dist = SELVARIN_DIST_DIR "/";

// One timed start up to the painted window; the window is freed outside the timing.
bool StartAndPaint(benchmark::State& state, TKivSetup& settings) {
    std::unique_ptr<TForm_KIV_Main> main(StartProgram(settings, Dist));
    if (!main) {
        state.SkipWithError("the start ended the program");
        return false;
    }
    main->Widget()->window()->repaint();
    Application->ProcessMessages();
    state.PauseTiming();
    main.reset();
    Application->ProcessMessages();
    state.ResumeTiming();
    return true;
}

// From the start of the program to its main window painted, with the settings of a user who has
// started it before: the tables are in place, nothing is asked.
void BM_StartToPaintedMainWindow(benchmark::State& state) {
    TempDir home;
    TKivSetup settings(Dist, (home / "KIV.INI").string());
    SettingsOfAUserWhoStartedBefore(settings);
    for (auto _ : state)
        if (!StartAndPaint(state, settings))
            break;
}
BENCHMARK(BM_StartToPaintedMainWindow)->Unit(benchmark::kMillisecond);

// The first start of a new user: the shipped tables are copied, the questions are answered at once.
void BM_FirstStartToPaintedMainWindow(benchmark::State& state) {
    InstallMessageBoxScript([](const TMessageBoxRequest& request) { return request.buttons == mbYesNo ? mrNo : mrOk; });
    QTimer chooser;
    chooser.setInterval(1);
    QObject::connect(&chooser, &QTimer::timeout, [] {
        for (int i = 0; i < Screen->FormCount(); ++i)
            if (auto* choice = dynamic_cast<Therenowwarn*>(Screen->Forms(i)); choice && choice->Modal()) {
                choice->RadioButton2->SetChecked(true);
                choice->prntBtn->Click();
            }
    });
    chooser.start();
    for (auto _ : state) {
        state.PauseTiming();
        auto home = std::make_unique<TempDir>();
        TKivSetup settings(Dist, (*home / "KIV.INI").string());
        InstallSettingsHooks(settings);
        state.ResumeTiming();
        if (!StartAndPaint(state, settings))
            break;
        state.PauseTiming();
        home.reset();
        state.ResumeTiming();
    }
    InstallMessageBoxScript(nullptr);
}
BENCHMARK(BM_FirstStartToPaintedMainWindow)->Unit(benchmark::kMillisecond);

} // namespace
