// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up of a program on the offscreen platform: time to the first paint, and peak memory.
#pragma once

#include <string>
#include <vector>

struct Startup {
    double firstPaintMs = 0;
    double peakMiB = 0;
};

// Starts `program` (with an optional argument) once with the start-up probe set, waits for it,
// and reads its figures.
Startup measureStartup(const std::string& program, const std::string& argument = "");

// Instructions from the start to the first complete paint, counted by valgrind's callgrind,
// which counts the same for the same binary whatever the machine's load; -1 without valgrind.
long long countInstructions(const std::string& program);

double median(std::vector<double> values);

// A copy of `program` in a new folder of its own, removed when the benchmark ends.
std::string freshCopy(const std::string& program);
