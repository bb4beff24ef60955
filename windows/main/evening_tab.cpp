// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/evening_tab.h"

#include <QHeaderView>
#include <QLabel>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>
#include <random>

#include "runtime/cores.h"
#include "windows/main/chart_module.h"
#include "windows/main/plan_text.h"

namespace {

// What a battle is worth is worked out to a tenth of a point.
constexpr double kWorthFinest = 0.001;

// The table's headings; made when the tab is, not at the program's start.
QStringList headings() {
    // The order here is the order of the cells in draw(), and the length sets the model's column
    // count: a new column needs a change in both places.
    return {QStringLiteral("Battle"), QStringLiteral("Numbers"), QStringLiteral("Worth"),
            QStringLiteral("Result"), QStringLiteral("Losses"),  QStringLiteral("Luck")};
}

// Zero counts as positive and a negative number brings its own minus: with two decimals, 0.5 gives
// "+0.50" and -0.25 gives "-0.25".
QString signedFigure(double value, int decimals) {
    return (value >= 0 ? QStringLiteral("+") : QString()) + QString::number(value, 'f', decimals);
}

}  // namespace

// The tally is held by reference, not copied, so it must outlive the tab. The widgets and the
// model are children of the tab and go with it.
EveningTab::EveningTab(const battle::EveningTally& tally, QWidget* parent)
    : QWidget(parent),
      tally_(tally),
      tblEvening(new QTreeView(this)),
      model_(new QStandardItemModel(0, static_cast<int>(headings().size()), this)),
      lblSums(new QLabel(this)),
      chartPlace(new QWidget(this)) {
    setObjectName(QStringLiteral("tabEvening"));
    model_->setHorizontalHeaderLabels(headings());
    tblEvening->setObjectName(QStringLiteral("tblEvening"));
    tblEvening->setAccessibleName(QStringLiteral("The evening's battles"));
    tblEvening->setModel(model_);
    tblEvening->setRootIsDecorated(false);
    tblEvening->setItemsExpandable(false);
    tblEvening->setUniformRowHeights(true);
    // Items of a QStandardItemModel are editable unless the view forbids it.
    tblEvening->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblEvening->setFocusPolicy(Qt::StrongFocus);
    tblEvening->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    lblSums->setObjectName(QStringLiteral("lblSums"));
    lblSums->setWordWrap(true);
    QSizePolicy policy = lblSums->sizePolicy();
    // The label's text no longer asks for width: a long sentence wraps within the panel instead of
    // widening it.
    policy.setHorizontalPolicy(QSizePolicy::Ignored);
    lblSums->setSizePolicy(policy);

    // The luck summed battle after battle, in a chart made at the tab's first show: above the
    // line the attacker won more than its chances said.
    chartPlace->setObjectName(QStringLiteral("chartPlace"));
    chartPlace->setMinimumHeight(12 * fontMetrics().lineSpacing());
    auto* place = new QVBoxLayout(chartPlace);
    place->setContentsMargins(0, 0, 0, 0);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tblEvening, 1);
    layout->addWidget(lblSums);
    // The table and the plot share the height the panel has.
    layout->addWidget(chartPlace, 1);
    // The timer is only set up here; start() sets it going when there is a job to watch.
    poll_.setInterval(200);
    connect(&poll_, &QTimer::timeout, this, &EveningTab::poll);
    // Fills the table and the sums before the first show. There is no chart yet, so draw() passes
    // over that part.
    draw();
}

EveningTab::~EveningTab() = default;

// Battles with the same counts, ratings and leader's place share one key, and so one worked-out
// worth.
EveningTab::Key EveningTab::keyOf(const odds::PlanQuestion& q) {
    return {q.attackerCount, q.attackerTactical, q.defenderCount, q.defenderTactical,
            q.leader.place()};
}

// The questions still to be worked out, each once: two battles with equal numbers and a third with
// others give two questions. A battle whose question is not valid is left out, so it does not hold
// up worked(), and its row keeps the "...".
std::vector<odds::PlanQuestion> EveningTab::missing() const {
    std::vector<odds::PlanQuestion> questions;
    std::set<Key> asked;
    for (const battle::EveningBattle& battle : tally_.battles()) {
        const odds::PlanQuestion question = odds::questionOf(battle);
        if (question.valid() && worth_.count(keyOf(question)) == 0 &&
            asked.insert(keyOf(question)).second) {
            questions.push_back(question);
        }
    }
    return questions;
}

std::optional<odds::PlanFigures> EveningTab::worthOf(const battle::EveningBattle& battle) const {
    const auto known = worth_.find(keyOf(odds::questionOf(battle)));
    return known == worth_.end() ? std::nullopt : std::optional(known->second);
}

void EveningTab::refresh() {
    // Out of view, drawn when it is seen again; in view, once for all the changes of one event,
    // which a choice of a card makes several of.
    if (!isVisible() || drawPending_) {
        return;
    }
    drawPending_ = true;
    // Runs once control is back in the event loop; with the tab as context, it is dropped if the
    // tab is destroyed first.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the test below, so that a tab hidden meanwhile can still queue a drawing
        // at its next show.
        drawPending_ = false;
        if (!isVisible()) {
            return;
        }
        draw();
        // A running job is left alone: poll() calls start() when it ends, which picks up whatever
        // is missing by then.
        if (job_ == nullptr) {
            start();
        }
    });
}

// Call it only with no job running, as both callers make sure: a new job would replace the old one
// and lose its figures.
void EveningTab::start() {
    const std::vector<odds::PlanQuestion> questions = missing();
    if (questions.empty()) {
        return;
    }
    job_ = std::make_unique<odds::PlanJob>(questions, runtime::usableCores(),
                                           std::random_device{}(), kWorthFinest);
    poll_.start();
}

void EveningTab::poll() {
    if (job_ == nullptr || !job_->done()) {
        return;
    }
    const std::vector<odds::PlanFigures> figures = job_->wait();
    for (std::size_t i = 0; i < figures.size(); ++i) {
        // The figures come in the order of the job's questions, so the job must still be there
        // while they are filed.
        worth_[keyOf(job_->questions()[i])] = figures[i];
    }
    // Let go before start() below, which may make the next job; worked() also waits for this.
    job_.reset();
    poll_.stop();
    draw();
    // Battles dealt meanwhile.
    start();
}

QString EveningTab::sums() const {
    return lblSums->text();
}

void EveningTab::draw() {
    const std::vector<battle::EveningBattle>& battles = tally_.battles();
    // Rows beyond the new count are dropped; those that stay get new items below.
    model_->setRowCount(static_cast<int>(battles.size()));
    std::vector<std::optional<odds::PlanFigures>> worth;
    QList<QPointF> luck;
    double summed = 0;
    for (std::size_t i = 0; i < battles.size(); ++i) {
        const battle::EveningBattle& battle = battles[i];
        // One entry for each battle, empty where the worth is not known, so that the list stays in
        // step with battles for sumsOf().
        worth.push_back(worthOf(battle));
        const int row = static_cast<int>(i);
        // Morvane named only where played: the column stays narrow.
        const QString numbers = QStringLiteral("%1 v %2, tactical %3 v %4")
                                    .arg(battle.attackerCount)
                                    .arg(battle.defenderCount)
                                    .arg(battle.attackerTactical)
                                    .arg(battle.defenderTactical) +
                                (battle.leader == battle::Leader::kNotPlayed
                                     ? QString()
                                     : QStringLiteral(", ") + plan_text::morvane(battle.leader));
        const QString result = !battle.winner ? QStringLiteral("Not decided")
                               : *battle.winner == battle::Side::Attacker
                                   ? QStringLiteral("Attacker won")
                                   : QStringLiteral("Defender won");
        // attackerLoss answers for both: wherever it is set, defenderLoss must be set too.
        const QString losses = battle.attackerLoss ? QStringLiteral("attacker %1, defender %2")
                                                         .arg(*battle.attackerLoss)
                                                         .arg(*battle.defenderLoss)
                                                   : QStringLiteral("not pursued");
        QString worthText = QStringLiteral("...");
        QString luckText;
        if (worth.back()) {
            worthText = plan_text::percent(worth.back()->win.value, false);
            const odds::BattleLuck one = odds::luckOf(battle, *worth.back());
            if (one.decided) {
                luckText = signedFigure(one.result, 2);
                if (one.attackerLosses) {
                    luckText += QStringLiteral("; losses %1 and %2")
                                    .arg(signedFigure(*one.attackerLosses, 2),
                                         signedFigure(*one.defenderLosses, 2));
                }
                summed += one.result;
                // The points count decided battles of known worth, not rows. If only battles 1 and
                // 3 are decided, with results of 0.40 and -0.30, the points are (1, 0.40) and (2,
                // 0.10).
                luck.append(QPointF(static_cast<double>(luck.size() + 1), summed));
            }
        }
        const QStringList cells = {
            QString::number(row + 1) + (battle.opened ? QStringLiteral(" (opened)") : QString()),
            numbers,
            worthText,
            result,
            losses,
            luckText};
        for (int c = 0; c < cells.size(); ++c) {
            auto* item = new QStandardItem(cells[c]);
            if (c == 0 && battle.opened) {
                item->setToolTip(QStringLiteral("Opened from a battle file, not dealt here"));
            }
            // The model takes ownership of the item and deletes the one it replaces.
            model_->setItem(row, c, item);
        }
    }
    const odds::EveningSums sums = odds::sumsOf(battles, worth);
    if (sums.decided == 0) {
        lblSums->setText(battles.empty() ? QStringLiteral("No battle has been dealt this evening.")
                                         : QStringLiteral("No battle is decided yet."));
    } else {
        QString text =
            QStringLiteral(
                "%1 decided: the attacker won %2, against %3 by the "
                "chances; luck %4.")
                .arg(sums.decided == 1 ? QStringLiteral("1 battle")
                                       : QStringLiteral("%1 battles").arg(sums.decided))
                .arg(sums.won)
                .arg(QString::number(sums.expectedWins, 'f', 2), signedFigure(sums.luck, 2));
        if (sums.pursued > 0) {
            text += QStringLiteral(
                        " Losses over the %1 pursued: attacker %2 against %3 "
                        "expected, defender %4 against %5.")
                        .arg(sums.pursued)
                        .arg(sums.attackerLosses)
                        .arg(QString::number(sums.expectedAttackerLosses, 'f', 2))
                        .arg(sums.defenderLosses)
                        .arg(QString::number(sums.expectedDefenderLosses, 'f', 2));
        }
        lblSums->setText(text);
    }
    luck_ = luck;
    // Null until makeChart() has placed a chart; the table and the sums do without it.
    if (chartLuck != nullptr) {
        chartModule()->showLuck(chartLuck, luck_);
        // What a screen reader hears of the plot: where the line ends.
        chartLuck->setAccessibleDescription(
            luck_.isEmpty() ? QStringLiteral("No battle is decided yet.")
                            : QStringLiteral("After %1, the luck sums to %2.")
                                  .arg(luck_.size() == 1
                                           ? QStringLiteral("1 decided battle")
                                           : QStringLiteral("%1 decided battles").arg(luck_.size()))
                                  .arg(signedFigure(luck_.back().y(), 2)));
    }
}

void EveningTab::makeChart() {
    // Marked before the attempt, so it is made once, whatever comes of it.
    if (!chartTried_) {
        chartTried_ = true;
        chartLuck = placeChart(chartPlace, &ChartModule::luckChart, QStringLiteral("chartLuck"),
                               QStringLiteral("The attacker's luck"),
                               QStringLiteral("The chart of the luck"));
    }
}

void EveningTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Made before the refresh, so that the drawing it queues already finds the chart.
    makeChart();
    refresh();
}

void EveningTab::hideEvent(QHideEvent* event) {
    // Work stops while the tab is out of view. An unfinished job's figures are lost, but its
    // questions are still missing, so the next show asks them again; worths already filed stay.
    poll_.stop();
    job_.reset();
    QWidget::hideEvent(event);
}
