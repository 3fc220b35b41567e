#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <string>
#include <vector>

#include <QEventLoop>
#include <QTimer>

#include "import_dialog.h"
#include "import_name_data.h"
#include "name_tables.h"
#include "temp_dir.h"
#include "text_controls.h"

namespace {

constexpr int Persons = 100000;

// An earlier installation's person table of 100,000 persons, every tenth with a picture, and an
// empty destination folder per run.
struct ImportFolders {
    TempDir root;
    ImportFolders() {
        std::vector<Person> persons;
        persons.reserve(Persons);
        for (int i = 0; i < Persons; ++i)
            persons.push_back({"Person" + std::to_string(i), "Hansen", "Århus", 5615, i % 3 == 0,
                               i % 10 == 0 ? PictureBytes(char(i)) : std::string(), "Born at night."});
        MakeNameTable(root / "old", persons);
        setenv("TMPDIR", root.str().c_str(), 1);
    }
    std::string Source() const { return (root / "old").string(); }
    // A fresh, empty destination.
    std::string Destination(int run) const {
        const auto folder = root / ("dest" + std::to_string(run));
        MakeNameTable(folder, {});
        return folder.string();
    }
};

const ImportFolders& Folders() {
    static const ImportFolders folders;
    return folders;
}

// The import routine alone, with the log lines counted.
void BM_ImportHundredThousandPersons(benchmark::State& state) {
    const ImportFolders& folders = Folders();
    int run = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string destination = folders.Destination(++run);
        state.ResumeTiming();
        std::atomic<int> progress{0};
        int lines = 0;
        ImportNameData({folders.Source()}, destination, progress, [&](const std::string&) { ++lines; });
        if (lines != Persons + 2)
            state.SkipWithError("not every person was imported");
    }
    state.SetItemsProcessed(state.iterations() * Persons);
}
BENCHMARK(BM_ImportHundredThousandPersons)->Unit(benchmark::kSecond)->Iterations(2);

// The same import as the installer's user sees it: the dialog's worker, each line in its log.
void BM_ImportHundredThousandPersonsThroughTheDialog(benchmark::State& state) {
    const ImportFolders& folders = Folders();
    int run = 100;
    for (auto _ : state) {
        state.PauseTiming();
        TfmMain form(nullptr, {folders.Source()}, folders.Destination(++run), "Selvarin");
        form.Show();
        state.ResumeTiming();
        form.btImportClick();
        // The event loop as the dialog's modal one runs it, until the worker has ended.
        QEventLoop loop;
        QTimer ended;
        ended.callOnTimeout([&] {
            if (!form.Importing())
                loop.quit();
        });
        ended.start(20);
        loop.exec();
        state.PauseTiming();
        if (form.mmoLog->Lines().Count() != Persons + 2)
            state.SkipWithError("not every person was logged");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * Persons);
}
BENCHMARK(BM_ImportHundredThousandPersonsThroughTheDialog)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace
