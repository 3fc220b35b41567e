/*
 * Times how long the book excerpt dialog takes to fill its list. The data comes from a temporary
 * folder, and 693 extra book records are appended to it. Settings, language and tables are made
 * active before any form is built. The page, progress and book dialogs are then built in that
 * order, because each later one takes the earlier ones by reference.
 */
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "astro_utils.h"
#include "book_text_titles.h"
#include "common_dialogs.h"
#include "kiv_data.h"
#include "kiv_printer.h"
#include "kiv_setup.h"
#include "language.h"
#include "list_controls.h"
#include "page_dlg.h"
#include "print_book_excerpts_dlg.h"
#include "print_dialog.h"
#include "print_progress.h"
#include "printer.h"
#include "temp_dir.h"

namespace {

// The book excerpt list of a table with more than 2000 listable texts: the shipped English
// book and texts of our own, read, titled and sorted. The target is under 1 s.
void BM_BookListOf2000Texts(benchmark::State& state) {
    TempDir dir;
    TKivSetup settings{SELVARIN_DIST_DIR "/", (dir / "KIV.INI").string()};
    settings.LoadFromIni(settings.GetIniFileName());
    // The tables open from the temporary folder, so whatever the appends below change stays out of
    // the program folder's files.
    CopyMissingFiles(SELVARIN_DIST_DIR "/Data", dir.str());
    TLanguage language{nullptr, SELVARIN_DIST_DIR "/"};
    language.SetCountry("UK");
    language.SetActive(true);
    TDataCollection tables{nullptr, dir.str(), settings};
    tables.SetLanguage("UK");
    tables.SetActive(true);
    TKivTable& book = tables.BOOK();
    // 7 × 99 = 693 appended records, each with its own pair of third and fourth codes.
    for (int code3 = 1; code3 <= 7; ++code3)
        for (int code4 = 1; code4 <= 99; ++code4)
            book.AppendRecord({std::string("77"), std::string("01"), TwoDigitText(code3), TwoDigitText(code4),
                               std::string(), std::string()});

    TKivTranslation translation;
    translation.Language = &language;
    TKivPrinter printer{Printer(), settings};
    TFontDialog fontDialog{nullptr};
    TPrintDialog printDialog{nullptr};
    std::unique_ptr<TPageDlg> page(TForm::NewForm<TPageDlg>(nullptr, language, settings, printer, fontDialog));
    std::unique_ptr<TPrintProgress> progress(TForm::NewForm<TPrintProgress>(nullptr, language, printer, *page));
    std::unique_ptr<TPBookDlg> dialog(TForm::NewForm<TPBookDlg>(nullptr, language, tables, translation, printer,
                                                                printDialog, *progress, *page));
    // Each iteration refills the same dialog's list, and reading the count keeps the fill from
    // being optimized away.
    for (auto _ : state) {
        dialog->FillBookList();
        benchmark::DoNotOptimize(dialog->ListBox1->Items().Count());
    }
    // Reports the list's size after the last fill, as the number of texts listed.
    state.counters["listed"] = dialog->ListBox1->Items().Count();
}
BENCHMARK(BM_BookListOf2000Texts)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
