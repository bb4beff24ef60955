// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/plan_text.h"

namespace plan_text {

namespace {

// Decides between one decimal and two in win(). An interval of 62.36% to 62.44% has a half width
// of 0.0004 and earns the second; 62.1% to 62.7%, at 0.003, does not.
bool fineFigures(const odds::PlanFigures& figures) {
    return figures.exact || figures.win.halfWidth() < 0.0005;
}

QString units(double value) {
    return QString::number(value, 'f', 2);
}

}  // namespace

// `share` runs from 0 to 1: 0.6241 gives "62.41%" when fine and "62.4%" otherwise. The decimal
// sign is a point in every locale.
QString percent(double share, bool fine) {
    return QString::number(share * 100, 'f', fine ? 2 : 1) + QLatin1Char('%');
}

QString win(const odds::PlanFigures& figures) {
    const bool fine = fineFigures(figures);
    if (figures.exact) {
        return QStringLiteral("The attacker wins %1, exact").arg(percent(figures.win.value, true));
    }
    // The % after 95 has no digit behind it, so arg() leaves it as text.
    return QStringLiteral("The attacker wins %1 (95% interval %2 to %3)")
        .arg(percent(figures.win.value, fine), percent(figures.win.low, fine),
             percent(figures.win.high, fine));
}

QString losses(const odds::PlanFigures& figures) {
    if (figures.exact) {
        return QStringLiteral("Expected losses: attacker %1 combat units, defender %2")
            .arg(units(figures.attackerLoss.value), units(figures.defenderLoss.value));
    }
    return QStringLiteral(
               "Expected losses: attacker %1 combat units (%2 to %3), defender %4 "
               "(%5 to %6)")
        .arg(units(figures.attackerLoss.value), units(figures.attackerLoss.low),
             units(figures.attackerLoss.high), units(figures.defenderLoss.value),
             units(figures.defenderLoss.low), units(figures.defenderLoss.high));
}

QString play(const odds::PlanFigures& figures) {
    return QStringLiteral("The attacker plays %1.")
        .arg(QString::fromStdString(odds::playInWords(figures)));
}

QString status(const odds::PlanFigures& figures) {
    if (figures.exact) {
        return QStringLiteral("Exact: every deal and every roll worked out.");
    }
    // Grouped by thousands, whatever the locale: "151,552".
    QString battles = QString::number(figures.battles);
    // Commas go in from the right, so an insertion does not shift the places still to come:
    // 1234567 becomes "1234,567" at 4, then "1,234,567" at 1. At 0 the loop ends, so "151,552"
    // gets no comma in front, and fewer than four digits get none.
    for (auto at = battles.size() - 3; at > 0; at -= 3) {
        battles.insert(at, QLatin1Char(','));
    }
    return QStringLiteral("Simulated: %1 battles.").arg(battles);
}

// No percent sign, as the line over the table says the cells are in percent.
QString chartCell(double chance) {
    return QString::number(chance * 100, 'f', 1);
}

// A null `figures` means the cell has none yet. Simulated cells keep to one decimal, however
// narrow their interval.
QString cellInWords(int attackers, int defenders, const odds::PlanFigures* figures) {
    const QString cell =
        QStringLiteral("%1 attacker cards against %2 defender cards").arg(attackers).arg(defenders);
    if (figures == nullptr) {
        return cell + QStringLiteral(": not worked out yet");
    }
    if (figures->exact) {
        return cell + QStringLiteral(": the attacker wins %1, exact")
                          .arg(percent(figures->win.value, true));
    }
    return cell + QStringLiteral(": the attacker wins %1 (95% interval %2 to %3)")
                      .arg(percent(figures->win.value, false), percent(figures->win.low, false),
                           percent(figures->win.high, false));
}

QString morvane(battle::Leader leader) {
    return leader == battle::Leader::kWithAttacker   ? QStringLiteral("Morvane with the attacker")
           : leader == battle::Leader::kWithDefender ? QStringLiteral("Morvane with the defender")
                                                     : QStringLiteral("Morvane not played");
}

}  // namespace plan_text
