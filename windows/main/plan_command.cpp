// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/plan_command.h"

#include <QCommandLineParser>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <cstdio>
#include <optional>
#include <random>

#include "odds/plan_job.h"

// Answers a plan or a chart asked for on the command line, without a window. asksForPlan() tells
// whether the arguments ask for either; runPlanCommand() then parses them, checks every number,
// hands the questions to an odds::PlanJob and formats what wait() returns as words, JSON or CSV. A
// plan is one question and a chart is 256, one for each pair of card counts. Arguments are checked
// before a job is made, and each refusal goes through refuse(), which adds this usage text.
const char* const kPlanUsage =
    "Usage: halvory --plan ATTACKER-CARDS ATTACKER-TACTICAL DEFENDER-CARDS DEFENDER-TACTICAL\n"
    "                      [--morvane none|attacker|defender] [--json]\n"
    "       halvory --chart ATTACKER-TACTICAL DEFENDER-TACTICAL\n"
    "                       [--morvane none|attacker|defender] [--csv|--json]\n"
    "Cards are 1 to 16, the attacker's tactical rating 1 to 3, the defender's 0 to 3.\n";

namespace {

// The result holds the exit code, the output and the error text, in that order: a refusal has code
// 2 and no output, a success has code 0 and no error text.
PlanCommandResult refuse(const std::string& why) {
    return {2, {}, "halvory: " + why + "\n" + kPlanUsage};
}

// A whole number in [least, most], written plainly.
std::optional<int> number(const QString& text, int least, int most) {
    // At most two digits, so toInt() cannot overflow, and signs, decimals and an empty text are
    // turned away. A leading zero passes: "07" is 7.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,2}$"));
    if (!digits.match(text).hasMatch()) {
        return std::nullopt;
    }
    const int n = text.toInt();
    if (n < least || n > most) {
        return std::nullopt;
    }
    return n;
}

// Takes a share from 0 to 1: 0.4567 becomes "45.67%".
std::string percent(double share, int decimals = 2) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f%%", decimals, share * 100);
    return text;
}

std::string units(double loss) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", loss);
    return text;
}

// Any leader value but the two named ones reads as not played; morvaneKey() falls back the same
// way.
const char* morvaneWords(battle::Leader leader) {
    return leader == battle::Leader::kWithAttacker   ? "with the attacker"
           : leader == battle::Leader::kWithDefender ? "with the defender"
                                                     : "not played";
}

// The same words that --morvane takes, so a chart's JSON names the place as the user would type
// it.
const char* morvaneKey(battle::Leader leader) {
    return leader == battle::Leader::kWithAttacker   ? "attacker"
           : leader == battle::Leader::kWithDefender ? "defender"
                                                     : "none";
}

// The place in `shares` is the loss itself, from 0 to kMostLoss. Only the mean gets an interval,
// and only when the figures are simulated; the shares are printed as bare values.
std::string lossLine(const char* side, const odds::Estimate& mean,
                     const std::array<odds::Estimate, odds::kMostLoss + 1>& shares, bool exact) {
    std::string line = std::string(side) + " losses: " + units(mean.value) + " combat units";
    if (!exact) {
        line += " (" + units(mean.low) + " to " + units(mean.high) + ")";
    }
    line += "\n ";
    for (std::size_t loss = 0; loss < shares.size(); ++loss) {
        line += " " + std::to_string(loss) + ": " + percent(shares[loss].value);
    }
    return line + "\n";
}

std::string planText(const odds::PlanQuestion& q, const odds::PlanFigures& f) {
    std::string text = "Attacker: " + std::to_string(q.attackerCount) + " cards, tactical rating " +
                       std::to_string(q.attackerTactical) + "\n";
    text += "Defender: " + std::to_string(q.defenderCount) + " cards, tactical rating " +
            std::to_string(q.defenderTactical) + "\n";
    text += std::string("Morvane: ") + morvaneWords(q.leader) + "\n";
    text += "The attacker wins: " + percent(f.win.value);
    if (!f.exact) {
        text += " (95% interval " + percent(f.win.low) + " to " + percent(f.win.high) + ")";
    }
    text += "\n";
    text += lossLine("Attacker's", f.attackerLoss, f.attackerLosses, f.exact);
    text += lossLine("Defender's", f.defenderLoss, f.defenderLosses, f.exact);
    text += "The attacker plays " + odds::playInWords(f) + ".\n";
    text += f.exact ? std::string("Exact: every deal and every roll worked out.\n")
                    : "Simulated: " + std::to_string(f.battles) + " battles.\n";
    return text;
}

QJsonArray sharesJson(const std::array<odds::Estimate, odds::kMostLoss + 1>& shares) {
    QJsonArray array;
    for (const odds::Estimate& share : shares) {
        array.append(share.value);
    }
    return array;
}

// Shares stay fractions here, not percentages, and low and high are written even for exact
// figures, so the object has the same keys in both cases. The chart adds the two card counts to
// each such object.
QJsonObject planJson(const odds::PlanFigures& f) {
    QJsonObject object;
    object[QStringLiteral("attacker_wins")] = f.win.value;
    object[QStringLiteral("low")] = f.win.low;
    object[QStringLiteral("high")] = f.win.high;
    object[QStringLiteral("attacker_losses")] = f.attackerLoss.value;
    object[QStringLiteral("defender_losses")] = f.defenderLoss.value;
    object[QStringLiteral("attacker_loss_shares")] = sharesJson(f.attackerLosses);
    object[QStringLiteral("defender_loss_shares")] = sharesJson(f.defenderLosses);
    object[QStringLiteral("play")] = QString::fromStdString(odds::playInWords(f));
    object[QStringLiteral("exact")] = f.exact;
    return object;
}

std::string json(const QJsonObject& object) {
    return QJsonDocument(object).toJson(QJsonDocument::Indented).toStdString();
}

}  // namespace

// Looks only for the whole argument and checks nothing else, so it is also true for a command that
// runPlanCommand() will refuse, such as one with both options.
bool asksForPlan(const QStringList& arguments) {
    return arguments.contains(QStringLiteral("--plan")) ||
           arguments.contains(QStringLiteral("--chart"));
}

PlanCommandResult runPlanCommand(const QStringList& arguments, unsigned threads,
                                 PlanPrecision precision) {
    QCommandLineParser parser;
    // Reads -plan as --plan rather than as the single letters p, l, a and n.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    const QCommandLineOption plan(QStringLiteral("plan"));
    const QCommandLineOption chart(QStringLiteral("chart"));
    const QCommandLineOption morvane(QStringLiteral("morvane"), {}, QStringLiteral("place"));
    const QCommandLineOption asJson(QStringLiteral("json"));
    const QCommandLineOption asCsv(QStringLiteral("csv"));
    parser.addOptions({plan, chart, morvane, asJson, asCsv});
    // parse() skips the first entry as the program's name, so one is put in front; otherwise
    // --plan itself could be swallowed. Unlike process(), it reports an error by its return value
    // and does not end the program.
    if (!parser.parse(QStringList{QStringLiteral("halvory")} + arguments)) {
        return refuse(parser.errorText().toStdString());
    }
    // Equal when both are given and also when neither is, so exactly one gets past this line.
    if (parser.isSet(plan) == parser.isSet(chart)) {
        return refuse("give --plan or --chart, not both");
    }
    battle::Leader leader = battle::Leader::kNotPlayed;
    if (parser.isSet(morvane)) {
        const QString place = parser.value(morvane);
        if (place == QStringLiteral("attacker")) {
            leader = battle::Leader::kWithAttacker;
        } else if (place == QStringLiteral("defender")) {
            leader = battle::Leader::kWithDefender;
        } else if (place != QStringLiteral("none")) {
            return refuse("--morvane takes none, attacker or defender, not \"" +
                          place.toStdString() + "\"");
        }
    }
    const QStringList numbers = parser.positionalArguments();
    // Drawn anew for each run, so simulated figures can differ a little between two runs of the
    // same command.
    const std::uint64_t seed = std::random_device{}();
    if (parser.isSet(plan)) {
        if (parser.isSet(asCsv)) {
            return refuse("--csv is for --chart; --plan prints words or --json");
        }
        // Must come before the numbers are read by place below.
        if (numbers.size() != 4) {
            return refuse("--plan takes four numbers, not " + std::to_string(numbers.size()));
        }
        // The attacker's rating starts at 1 but the defender's at 0, so the two ranges are not
        // interchangeable.
        const auto ac = number(numbers[0], 1, 16), at = number(numbers[1], 1, 3);
        const auto dc = number(numbers[2], 1, 16), dt = number(numbers[3], 0, 3);
        // Every optional must hold a value before the question below dereferences it. A text that
        // is no number at all ends here too.
        if (!ac || !at || !dc || !dt) {
            return refuse("a number is out of its range: \"" +
                          numbers.join(QLatin1Char(' ')).toStdString() + "\"");
        }
        const odds::PlanQuestion question{*ac, *at, *dc, *dt, leader};
        // One question in, so the front of the results is its answer.
        const odds::PlanJob job({question}, threads, seed, precision.plan);
        const odds::PlanFigures figures = job.wait().front();
        return {
            0, parser.isSet(asJson) ? json(planJson(figures)) : planText(question, figures), {}};
    }
    if (parser.isSet(asCsv) && parser.isSet(asJson)) {
        return refuse("give --csv or --json, not both");
    }
    if (numbers.size() != 2) {
        return refuse("--chart takes two numbers, not " + std::to_string(numbers.size()));
    }
    const auto at = number(numbers[0], 1, 3), dt = number(numbers[1], 0, 3);
    if (!at || !dt) {
        return refuse("a rating is out of its range: \"" +
                      numbers.join(QLatin1Char(' ')).toStdString() + "\"");
    }
    std::vector<odds::PlanQuestion> cells;
    for (int attackers = 1; attackers <= 16; ++attackers) {
        // Defenders vary fastest. The table below finds its figures by this order, so the two
        // loops must stay nested this way.
        for (int defenders = 1; defenders <= 16; ++defenders) {
            cells.push_back({attackers, *at, defenders, *dt, leader});
        }
    }
    const odds::PlanJob job(cells, threads, seed, precision.chart);
    const std::vector<odds::PlanFigures> figures = job.wait();
    std::string out;
    if (parser.isSet(asJson)) {
        QJsonObject object;
        object[QStringLiteral("attacker_tactical")] = *at;
        object[QStringLiteral("defender_tactical")] = *dt;
        object[QStringLiteral("morvane")] = QLatin1String(morvaneKey(leader));
        QJsonArray array;
        // Figures come back in the order of the questions, so figures[i] belongs to cells[i].
        for (std::size_t i = 0; i < cells.size(); ++i) {
            QJsonObject cell = planJson(figures[i]);
            cell[QStringLiteral("attacker_cards")] = cells[i].attackerCount;
            cell[QStringLiteral("defender_cards")] = cells[i].defenderCount;
            array.append(cell);
        }
        object[QStringLiteral("cells")] = array;
        return {0, json(object), {}};
    }
    const bool csv = parser.isSet(asCsv);
    char cell[32];
    // The four spaces that end the plain heading match the "%4d" of the row labels, and "%6d"
    // matches the "%6.1f" of the figures, so the columns line up. In CSV the heading is just the
    // first field of the header row.
    out = csv ? "attacker cards"
              : "Attacker wins, by attacker cards (rows) and defender cards "
                "(columns), tactical " +
                    std::to_string(*at) + " against " + std::to_string(*dt) + ", Morvane " +
                    morvaneWords(leader) + "\n    ";
    for (int defenders = 1; defenders <= 16; ++defenders) {
        std::snprintf(cell, sizeof cell, csv ? ",%d" : "%6d", defenders);
        out += cell;
    }
    out += "\n";
    for (int attackers = 1; attackers <= 16; ++attackers) {
        std::snprintf(cell, sizeof cell, csv ? "%d" : "%4d", attackers);
        out += cell;
        for (int defenders = 1; defenders <= 16; ++defenders) {
            // The place in the order the cells were pushed: 3 attackers against 5 defenders is 2 *
            // 16 + 4 = 36. Inside this loop `at` is that place and hides the attacker's rating of
            // the same name.
            const int at = (attackers - 1) * 16 + (defenders - 1);
            const double win = figures[static_cast<std::size_t>(at)].win.value;
            // CSV keeps the fraction and the plain table shows a percentage: 0.4567 becomes
            // ",0.4567" or "  45.7".
            std::snprintf(cell, sizeof cell, csv ? ",%.4f" : "%6.1f", csv ? win : win * 100);
            out += cell;
        }
        out += "\n";
    }
    return {0, out, {}};
}
