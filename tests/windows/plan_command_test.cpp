// SPDX-License-Identifier: GPL-3.0-or-later
// The plan and the chart from the command line: what each form prints, and what it refuses.
#include "windows/main/plan_command.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "odds/plan.h"

namespace {

// Splits at each space and drops the empty pieces, so an argument in these tests can't itself hold
// a space, and quotes would stay part of the word. The program's own name is not in the list.
QStringList words(const char* line) {
    return QString::fromLatin1(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// One card a side leaves a single possible play, which lets the expected chance be worked out by
// hand below instead of being taken from the code under test.
TEST(PlanCommand, PrintsAnExactPlanInWords) {
    const PlanCommandResult result = runPlanCommand(words("--plan 1 1 1 0"), 2);
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err, "");
    // The chance that two cards dealt from the 64 are of one kind, with one kind of 15 copies, two
    // of 14 and three of 7: (210 + 364 + 126) / 4032, about 0.1736. The attacker is expected to
    // win every other deal, so the text must read 82.64%.
    const double twins = (15.0 * 14 + 2 * 14.0 * 13 + 3 * 7.0 * 6) / (64.0 * 63);
    char chance[16];
    std::snprintf(chance, sizeof chance, "%.2f%%", (1 - twins) * 100);
    // Compares everything before the losses as one exact text, so an added or reordered line fails
    // here. If the losses heading were missing, find would give npos and the whole output would be
    // compared.
    EXPECT_EQ(result.out.substr(0, result.out.find("Attacker's losses")),
              "Attacker: 1 cards, tactical rating 1\n"
              "Defender: 1 cards, tactical rating 0\n"
              "Morvane: not played\n"
              "The attacker wins: " +
                  std::string(chance) + "\n");
    EXPECT_NE(result.out.find("The attacker plays its best first card, its only choice: the one "
                              "that wins most over every deal its hand may meet.\n"
                              "Exact: every deal and every roll worked out.\n"),
              std::string::npos)
        << result.out;
}

TEST(PlanCommand, PrintsOneJsonObjectWithTheFiguresAsFractions) {
    struct Case {
        const char* line;
        bool exact;
        // The same question as the line asks, in the order of the command's numbers: attacker's
        // cards and rating, then defender's cards and rating, with the leader last.
        odds::PlanQuestion question;
    };
    // Between them the lines put --json first, in the middle and last, and give --morvane after a
    // space, after an equals sign and not at all, which must mean not played.
    const std::vector<Case> cases = {
        {"--plan 2 3 5 2 --json --morvane defender",
         true,
         {2, 3, 5, 2, battle::Leader::kWithDefender}},
        {"--json --plan 6 2 6 1", false, {6, 2, 6, 1, battle::Leader::kNotPlayed}},
        {"--plan 16 1 16 3 --morvane=attacker --json",
         false,
         {16, 1, 16, 3, battle::Leader::kWithAttacker}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const PlanCommandResult result = runPlanCommand(words(c.line), 2);
        ASSERT_EQ(result.status, 0) << result.err;
        QJsonParseError error;
        const QJsonDocument document =
            QJsonDocument::fromJson(QByteArray::fromStdString(result.out), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError);
        ASSERT_TRUE(document.isObject());
        const QJsonObject plan = document.object();
        QStringList keys = plan.keys();
        // QJsonObject gives its keys sorted, so this list is alphabetical whatever the order
        // printed. It is also complete: a new key in the output has to be added here.
        EXPECT_EQ(keys, (QStringList{"attacker_loss_shares", "attacker_losses", "attacker_wins",
                                     "defender_loss_shares", "defender_losses", "exact", "high",
                                     "low", "play"}));
        EXPECT_EQ(plan["exact"].toBool(), c.exact);
        const double win = plan["attacker_wins"].toDouble();
        EXPECT_LE(plan["low"].toDouble(), win);
        EXPECT_GE(plan["high"].toDouble(), win);
        EXPECT_GT(win, 0.0);
        EXPECT_LT(win, 1.0);
        if (c.exact) {
            // Exact figures are held against a direct call of exactPlan with the same question, so
            // the test shows that printing and parsing lose nothing.
            const std::optional<odds::PlanFigures> exact = odds::exactPlan(c.question);
            EXPECT_DOUBLE_EQ(win, exact->win.value);
            EXPECT_DOUBLE_EQ(plan["attacker_losses"].toDouble(), exact->attackerLoss.value);
            EXPECT_DOUBLE_EQ(plan["defender_losses"].toDouble(), exact->defenderLoss.value);
            // An exact answer has no interval: the low end is the win chance itself, compared
            // without tolerance.
            EXPECT_EQ(plan["low"].toDouble(), win);
        } else {
            // Within a tenth of a point either way.
            EXPECT_LE(plan["high"].toDouble() - plan["low"].toDouble(), 0.002 + 1e-9);
            EXPECT_EQ(plan["play"].toString().toStdString(),
                      "by a rule at every choice, the first included: the card of which the "
                      "fewest copies can still be in the defender's hand");
        }
        // The shares cover every possible loss, so they must add up to one, exact or not.
        double shares = 0;
        for (const QJsonValue share : plan["defender_loss_shares"].toArray()) {
            shares += share.toDouble();
        }
        EXPECT_NEAR(shares, 1.0, 1e-9);
    }
}

TEST(PlanCommand, PrintsTheChartAsAGridAsCsvAndAsJson) {
    const PlanCommandResult grid = runPlanCommand(words("--chart 2 1"), 4);
    ASSERT_EQ(grid.status, 0) << grid.err;
    const QStringList lines = QString::fromStdString(grid.out).split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 19);  // a title, the header, 16 rows and the last line's end
    EXPECT_EQ(lines[0],
              "Attacker wins, by attacker cards (rows) and defender cards (columns), "
              "tactical 2 against 1, Morvane not played");
    EXPECT_EQ(lines[1],
              "         1     2     3     4     5     6     7     8     9    10    11"
              "    12    13    14    15    16");
    // The chart's two numbers are ratings only; the card counts come from the cell. Row 1, column
    // 1 under "--chart 2 1" is therefore the plan 1 2 1 1.
    const std::optional<odds::PlanFigures> oneOne =
        odds::exactPlan({1, 2, 1, 1, battle::Leader::kNotPlayed});
    char first[16];
    std::snprintf(first, sizeof first, "%6.1f", oneOne->win.value * 100);
    // Four characters of row label and six of figure make up the first ten, the widths the header
    // above is spaced to.
    EXPECT_EQ(lines[2].left(10), "   1" + QString::fromLatin1(first));

    const PlanCommandResult csv =
        runPlanCommand(words("--chart 3 0 --csv --morvane none"), 4, {0.01, 0.02});
    ASSERT_EQ(csv.status, 0) << csv.err;
    const QStringList rows = QString::fromStdString(csv.out).split(QLatin1Char('\n'));
    // The header, 16 rows and the empty piece after the last newline.
    ASSERT_EQ(rows.size(), 18);
    EXPECT_EQ(rows[0], "attacker cards,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16");
    for (int r = 1; r <= 16; ++r) {
        const QStringList cells = rows[r].split(QLatin1Char(','));
        // The row's attacker count, then one figure for each of the 16 defender counts.
        ASSERT_EQ(cells.size(), 17);
        EXPECT_EQ(cells[0], QString::number(r));
    }

    const PlanCommandResult json =
        runPlanCommand(words("--chart 1 3 --json --morvane attacker"), 4, {0.01, 0.02});
    ASSERT_EQ(json.status, 0) << json.err;
    const QJsonObject chart = QJsonDocument::fromJson(QByteArray::fromStdString(json.out)).object();
    EXPECT_EQ(chart["attacker_tactical"].toInt(), 1);
    EXPECT_EQ(chart["defender_tactical"].toInt(), 3);
    EXPECT_EQ(chart["morvane"].toString(), "attacker");
    const QJsonArray cells = chart["cells"].toArray();
    // One flat list, 16 attacker counts by 16 defender counts. Index 17 is 1 * 16 + 1, so both
    // counts are 2; index 255 is 15 * 16 + 15, sixteen against sixteen, which is not worked out
    // exactly.
    ASSERT_EQ(cells.size(), 256);
    EXPECT_EQ(cells[17].toObject()["attacker_cards"].toInt(), 2);
    EXPECT_EQ(cells[17].toObject()["defender_cards"].toInt(), 2);
    EXPECT_TRUE(cells[17].toObject()["exact"].toBool());
    EXPECT_FALSE(cells[255].toObject()["exact"].toBool());
}

TEST(PlanCommand, RefusesABadArgumentWithItsUsageAndStatusTwo) {
    struct Case {
        const char* line;
        // Only the reason itself; the program's prefix and the usage text are added in the
        // comparison below.
        const char* why;
    };
    // Card counts run from 1 to 16. The attacker's rating starts at 1, while the defender's may be
    // 0, as the plan 1 1 1 0 above shows; 4 is too high. A sign, a fraction or a letter gets the
    // range message too, but -1 is taken for an option named 1 before any number is read. Giving
    // both --plan and --chart is reported ahead of the wrong count of numbers.
    const std::vector<Case> cases = {
        {"--plan 5 2 4", "--plan takes four numbers, not 3"},
        {"--plan 5 2 4 1 7", "--plan takes four numbers, not 5"},
        {"--plan 0 1 1 1", "a number is out of its range: \"0 1 1 1\""},
        {"--plan 17 1 1 1", "a number is out of its range: \"17 1 1 1\""},
        {"--plan 1 0 1 1", "a number is out of its range: \"1 0 1 1\""},
        {"--plan 1 1 1 4", "a number is out of its range: \"1 1 1 4\""},
        {"--plan 1 1 1 -1", "Unknown option '1'."},
        {"--plan 2.5 1 1 1", "a number is out of its range: \"2.5 1 1 1\""},
        {"--plan +3 1 1 1", "a number is out of its range: \"+3 1 1 1\""},
        {"--plan x 1 1 1", "a number is out of its range: \"x 1 1 1\""},
        {"--plan 1 1 1 1 --morvane left",
         "--morvane takes none, attacker or defender, not \"left\""},
        {"--plan 1 1 1 1 --morvane", "Missing value after '--morvane'."},
        {"--plan 1 1 1 1 --csv", "--csv is for --chart; --plan prints words or --json"},
        {"--plan 1 1 1 1 --frobnicate", "Unknown option 'frobnicate'."},
        {"--plan --chart 1 1", "give --plan or --chart, not both"},
        {"--chart 1", "--chart takes two numbers, not 1"},
        {"--chart 0 1", "a rating is out of its range: \"0 1\""},
        {"--chart 1 1 --csv --json", "give --csv or --json, not both"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const PlanCommandResult result = runPlanCommand(words(c.line), 1);
        // These checks don't stop the test, so one wrong message still lets the remaining lines
        // run.
        EXPECT_EQ(result.status, 2);
        EXPECT_EQ(result.out, "");
        // The whole error text must match, and the usage comes from the shared constant, so
        // rewording it needs no change here.
        EXPECT_EQ(result.err, std::string("halvory: ") + c.why + "\n" + kPlanUsage);
    }
}

}  // namespace
