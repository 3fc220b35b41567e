/*
 * Times one person's complete interpretation print job to PDF. All setup runs once before the
 * loop: settings come from a temporary KIV.INI, the shipped data files are copied beside it, and
 * then language, tables, horoscope, wheel, transit meter and interpretation are built and handed
 * to the printer as pointers. Each iteration repeats the same PrintJob, so the setup objects must
 * outlive the loop.
 */
#include <benchmark/benchmark.h>

#include <filesystem>

#include "horoscope.h"
#include "interpretation.h"
#include "kiv_data.h"
#include "kiv_printer.h"
#include "kiv_setup.h"
#include "language.h"
#include "printer.h"
#include "temp_dir.h"
#include "transit_meters.h"
#include "wheel.h"

namespace {

const std::string Dist = SELVARIN_DIST_DIR "/";

// One person's interpretation job with every part (content code 31: both books, contents and
// title page, wheel page, symbol explanation) written to a PDF file; the target is 3 s.
void BM_EveryPageOfOnePersonToPdf(benchmark::State& state) {
    TempDir data;
    TKivSetup settings(Dist, (data / "KIV.INI").string());
    settings.LoadFromIni(settings.GetIniFileName());
    // Copied before the tables are opened at data.str(), which reads these files.
    CopyMissingFiles(Dist + "Data", data.str());
    TLanguage language(nullptr, Dist);
    language.SetCountry("UK");
    language.SetActive(true);
    TDataCollection tables(nullptr, data.str(), settings);
    tables.SetLanguage("UK");
    tables.SetActive(true);

    THoroscope horoscope(nullptr);
    horoscope.SetEphemerisFolder(Dist);
    horoscope.SetFromYear(2024);
    horoscope.SetToYear(2026);
    horoscope.SetCalcOptions(coAspects | coTransits);
    settings.OrbisName = "Medium";
    // OrbisName is set first, so the orbs loaded are the Medium ones.
    settings.LoadOrbs(tables.ORBISDEF(), horoscope);
    TWheel wheel(nullptr);
    wheel.SetHoroscope(&horoscope);
    TTransitMeter meter(nullptr);
    TInterpretation interpretation(nullptr);
    interpretation.SetLanguage(&language);
    interpretation.SetHoroscope(&horoscope);
    interpretation.HardCopy = true;
    BindBookEvents(interpretation, tables);
    // Activated only after its folder, years, options and orbs are set.
    horoscope.SetActive(true);
    interpretation.SetInterptype(itBoth);

    TPrinter& device = Printer();
    device.SetPrinterIndex(device.PdfPrinterIndex());
    device.SetPdfFolder((data / "pdf").string());
    // The PDF folder is created under the temporary folder, so the files go away with it.
    std::filesystem::create_directories(data / "pdf");
    TKivPrinter printer(device, settings);
    printer.Language = &language;
    printer.Tables = &tables;
    printer.Horoscope = &horoscope;
    printer.Wheel = &wheel;
    printer.TransitMeter = &meter;
    printer.Interpretation = &interpretation;
    printer.PrintContent = 31;
    printer.NameList.Add("Anna#Berg");
    const bool cancel = false;
    for (auto _ : state)
        if (!printer.PrintJob(cancel)) {
            state.SkipWithError("the job did not start");
            break;
        }
}
BENCHMARK(BM_EveryPageOfOnePersonToPdf)->Unit(benchmark::kMillisecond);

} // namespace
