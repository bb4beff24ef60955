// SPDX-License-Identifier: GPL-3.0-or-later
// Halvory's figures in one table: the engine's costs, and start-up time, peak memory and
// instructions to the first paint of the real program against the floor program (the same
// widgets without the engine), with an empty window for reference, each beside its target.
//   halvory_bench PROGRAM FLOOR_PROGRAM EMPTY_PROGRAM [RUNS]
#include <benchmark/benchmark.h>

#include <cstdio>
#include <exception>
#include <map>
#include <string>
#include <thread>

#include <chrono>

#include "bench/exact_odds.h"
#include "bench/odds_bench.h"
#include "bench/startup.h"
#include "odds/odds_job.h"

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

void Row(const std::string& measure, const std::string& value, const std::string& target,
         const char* verdict) {
    std::printf("| %-40s | %-30s | %-22s | %-4s |\n", measure.c_str(), value.c_str(),
                target.c_str(), verdict);
}

std::string format(const char* format, double a, double b = 0, double c = 0) {
    char text[128];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

const char* verdict(bool met) {
    return met ? "met" : "OVER";
}

int run(int argc, char* argv[]) {
    if (argc < 4) {
        std::fputs("usage: halvory_bench PROGRAM FLOOR_PROGRAM EMPTY_PROGRAM [RUNS]\n", stderr);
        return 2;
    }
    // The programs are measured as fresh copies in a folder of their own. How a file has been
    // read before (the linker writing it, valgrind reading it whole) decides how much of it the
    // kernel maps at the first touch, and so how much of it counts as resident: copies written
    // alike start alike.
    const std::string program = freshCopy(argv[1]);
    const std::string floor = freshCopy(argv[2]);
    const std::string empty = freshCopy(argv[3]);
    const int runs = argc > 4 ? std::stoi(argv[4]) : 21;

    // Repeated, so that one busy moment of the machine does not make the figure.
    char repetitions[] = "--benchmark_repetitions=9";
    char aggregates[] = "--benchmark_report_aggregates_only=true";
    char* benchArgv[] = {argv[0], repetitions, aggregates, nullptr};
    int benchArgc = 3;
    benchmark::Initialize(&benchArgc, benchArgv);
    Collect collect;
    benchmark::RunSpecifiedBenchmarks(&collect);

    // Round by round, so that a busy moment of the machine weighs on all three alike.
    std::vector<double> paint, floorPaint, emptyPaint, memory, floorMemory, emptyMemory;
    for (const std::string& warm : {program, floor, empty}) {
        measureStartup(warm);  // the file cache, once for each
    }
    for (int i = 0; i < runs; ++i) {
        const Startup real = measureStartup(program);
        const Startup base = measureStartup(floor);
        const Startup bare = measureStartup(empty);
        paint.push_back(real.firstPaintMs);
        memory.push_back(real.peakMiB);
        floorPaint.push_back(base.firstPaintMs);
        floorMemory.push_back(base.peakMiB);
        emptyPaint.push_back(bare.firstPaintMs);
        emptyMemory.push_back(bare.peakMiB);
    }
    const double paintMs = median(paint), floorMs = median(floorPaint);
    const double peak = median(memory), floorPeak = median(floorMemory);
    const double paintRatio = paintMs / floorMs, memoryRatio = peak / floorPeak;
    const double draw = collect.micros["Draw16Against16"];
    const double battle = collect.micros["WholeBattle"];
    const double simulated = collect.micros["SimulatedBattle16Against16"];
    // The odds of a 16-card hand in the first round, on two workers, to within a point, then
    // refined to a quarter of a point.
    const auto timed = [](double finest, odds::Progress& progress) {
        const auto started = std::chrono::steady_clock::now();
        // The simulation alone: the search for the best later play has a bench of its own.
        const odds::OddsJob job(sixteenAgainstSixteen(), 2, 2026, finest, odds::SearchBudget{0, 1});
        progress = job.wait();
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };
    const ExactOddsCost exact = exactOddsOfRandomBattles(500, 2026);
    odds::Progress odds, finest;
    const double oddsSeconds = timed(odds::OddsJob::kPrecision, odds);
    const double finestSeconds = timed(odds::OddsJob::kFinest, finest);
    // Counted on the originals: valgrind reads a program whole.
    const long long instructions = countInstructions(argv[1]);
    const long long floorInstructions = countInstructions(argv[2]);

    std::printf("\n| %-40s | %-30s | %-22s | %-4s |\n", "measure", "measured", "target", "");
    std::printf("|%s|%s|%s|%s|\n", std::string(42, '-').c_str(), std::string(32, '-').c_str(),
                std::string(24, '-').c_str(), std::string(6, '-').c_str());
    Row("Draw, 16 against 16", format("%.2f us", draw), "at most 2 us", verdict(draw <= 2));
    Row("Whole battle, 16 against 16", format("%.2f us", battle), "at most 6 us",
        verdict(battle <= 6));
    Row("Simulated battle for the odds, 16 v 16", format("%.2f us", simulated),
        "at most 0.9 us, one core", verdict(simulated <= 0.9));
    Row("  a kept board's size", format("%.0f bytes", static_cast<double>(sizeof(odds::Board))), "",
        "");
    Row("Odds of 16 cards to +-1 point, 2 threads",
        format("%.2f s, %.0f hands, %.0f consistent", oddsSeconds, static_cast<double>(odds.hands),
               static_cast<double>(odds.consistent)),
        "under 1 s", verdict(odds.precise && oddsSeconds < 1));
    Row("  refined to +-0.25 point, 2 threads", format("%.2f s", finestSeconds), "at most 2 s",
        verdict(finest.finished && finestSeconds <= 2));
    Row("Exact odds, hand in view, worst of 500",
        format("%.2f ms, memo %.0f states", exact.worstMs, static_cast<double>(exact.largestMemo)),
        "at most 10 ms, one core", verdict(exact.worstMs <= 10));
    Row("Start-up to first complete paint", format("%.1f ms, floor %.1f ms", paintMs, floorMs), "",
        "");
    Row("  ratio to the floor program", format("%.3f x", paintRatio), "at most 1.05 x",
        verdict(paintRatio <= 1.05));
    Row("  empty window, for reference", format("%.1f ms", median(emptyPaint)), "", "");
    if (instructions > 0 && floorInstructions > 0) {
        Row("Instructions to first paint (callgrind)",
            format("%.1f M, floor %.1f M", instructions / 1e6, floorInstructions / 1e6), "", "");
        Row("  ratio to the floor program",
            format("%.3f x", static_cast<double>(instructions) / floorInstructions), "", "");
    } else {
        Row("Instructions to first paint", "valgrind not installed", "", "");
    }
    Row("Peak memory", format("%.1f MiB, floor %.1f MiB", peak, floorPeak), "", "");
    Row("  ratio to the floor program", format("%.3f x", memoryRatio), "at most 1.015 x",
        verdict(memoryRatio <= 1.015));
    Row("  empty window, for reference", format("%.1f MiB", median(emptyMemory)), "", "");
    std::printf("\n(medians of %d rounds of start-ups on the offscreen platform; %u cores)\n", runs,
                std::thread::hardware_concurrency());
    return 0;
}

}  // namespace

// A program that cannot be started or measured ends the bench with a sentence, not an abort.
int main(int argc, char* argv[]) {
    try {
        return run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "halvory_bench: %s\n", error.what());
        return 1;
    }
}
