// Halvory's figures in one table: the engine's costs, and start-up time and peak memory of the
// real program against a bare Qt program, each beside its target.
//   halvory_bench PROGRAM BARE_PROGRAM [RUNS]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include "bench/startup.h"

namespace {

// Keeps each benchmark's median time per operation over its repetitions, in microseconds.
class Collect : public benchmark::BenchmarkReporter {
  public:
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.aggregate_name != "median") {
                continue;
            }
            const double seconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
            micros[run.run_name.function_name] = seconds * 1e6;
        }
    }
    std::map<std::string, double> micros;
};

void Row(const char* measure, const std::string& value, const std::string& target,
         const char* verdict) {
    std::printf("| %-34s | %-26s | %-26s | %-4s |\n", measure, value.c_str(), target.c_str(),
                verdict);
}

std::string Format(const char* format, double a, double b = 0, double c = 0) {
    char text[96];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 3) {
        std::fputs("usage: halvory_bench PROGRAM BARE_PROGRAM [RUNS]\n", stderr);
        return 2;
    }
    const std::string program = argv[1];
    const std::string bare = argv[2];
    const int runs = argc > 3 ? std::stoi(argv[3]) : 15;

    // Repeated, so that one busy moment of the machine does not make the figure.
    char repetitions[] = "--benchmark_repetitions=9";
    char aggregates[] = "--benchmark_report_aggregates_only=true";
    char* benchArgv[] = {argv[0], repetitions, aggregates, nullptr};
    int benchArgc = 3;
    benchmark::Initialize(&benchArgc, benchArgv);
    Collect collect;
    benchmark::RunSpecifiedBenchmarks(&collect);

    // Alternate the two programs, so that a busy moment of the machine weighs on both.
    std::vector<double> paint, barePaint, menuPaint, memory, bareMemory, menuMemory;
    MeasureStartup(program);  // warm the file cache for all three
    MeasureStartup(bare);
    MeasureStartup(bare, "menu");
    for (int i = 0; i < runs; ++i) {
        const Startup real = MeasureStartup(program);
        const Startup base = MeasureStartup(bare);
        const Startup withMenu = MeasureStartup(bare, "menu");
        paint.push_back(real.firstPaintMs);
        memory.push_back(real.peakMiB);
        barePaint.push_back(base.firstPaintMs);
        bareMemory.push_back(base.peakMiB);
        menuPaint.push_back(withMenu.firstPaintMs);
        menuMemory.push_back(withMenu.peakMiB);
    }
    const double paintMs = Median(paint), barePaintMs = Median(barePaint);
    const double menuPaintMs = Median(menuPaint);
    const double peak = Median(memory), barePeak = Median(bareMemory);
    const double paintRatio = paintMs / barePaintMs;
    const double memoryLimit = barePeak * 1.10 + 4.0;
    const double battle = collect.micros["WholeBattle"];

    std::printf("\n| %-34s | %-26s | %-26s | %-4s |\n", "measure", "measured", "target", "");
    std::printf("|%s|%s|%s|%s|\n", std::string(36, '-').c_str(), std::string(28, '-').c_str(),
                std::string(28, '-').c_str(), std::string(6, '-').c_str());
    Row("Draw, 16 against 16", Format("%.2f us", collect.micros["Draw16Against16"]), "-", "");
    Row("Whole battle, 16 against 16", Format("%.2f us", battle), "under 20 us",
        battle < 20 ? "ok" : "OVER");
    Row("Start-up to first paint", Format("%.1f ms vs bare %.1f ms", paintMs, barePaintMs), "", "");
    Row("  ratio to the bare program", Format("%.3f x", paintRatio), "at most 1.15 x",
        paintRatio <= 1.15 ? "ok" : "OVER");
    Row("  bare program with the menu bar",
        Format("%.1f ms, ratio %.3f x", menuPaintMs, paintMs / menuPaintMs), "(for reference)", "");
    Row("Peak memory", Format("%.1f MiB vs bare %.1f MiB", peak, barePeak), "", "");
    Row("  ratio to the bare program", Format("%.3f x", peak / barePeak),
        Format("at most %.1f MiB (1.10 x + 4)", memoryLimit), peak <= memoryLimit ? "ok" : "OVER");
    Row("  bare program with the menu bar", Format("%.1f MiB", Median(menuMemory)),
        "(for reference)", "");
    std::printf("\n(medians of %d alternate start-ups on the offscreen platform)\n", runs);
    return 0;
}
