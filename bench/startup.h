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
Startup MeasureStartup(const std::string& program, const std::string& argument = "");

double Median(std::vector<double> values);
