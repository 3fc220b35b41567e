#include <benchmark/benchmark.h>

#include <QByteArray>

#include "application.h"

// The benchmarks of windows run offscreen under the program's own QApplication.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    GuardedApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
