// SPDX-License-Identifier: GPL-3.0-or-later
// The plan and the chart from the command line, for scripts and for a designer checking a
// scenario's balance: `halvory --plan AC AT DC DT` and `halvory --chart AT DT`, with Morvane's
// place and a choice of format. It needs no display: only Qt's core is used.
#pragma once

#include <QStringList>
#include <string>

struct PlanCommandResult {
    int status = 0;   // 0, or 2 for a bad argument
    std::string out;  // the figures
    std::string err;  // the refusal and the usage
};

// Whether the arguments (the program's name excluded) ask for a plan or a chart.
bool asksForPlan(const QStringList& arguments);

// How far the figures printed are refined: a plan's chance to a tenth of a point, a chart's
// cells to a quarter, either way.
struct PlanPrecision {
    double plan = 0.001;
    double chart = 0.0025;
};

// Works out and prints what the arguments ask for, on `threads` workers.
PlanCommandResult runPlanCommand(const QStringList& arguments, unsigned threads,
                                 PlanPrecision precision = {});

// The two forms, as --help and a refusal print them.
extern const char* const kPlanUsage;
