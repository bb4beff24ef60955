// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/plan_tab.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>
#include <random>

#include "runtime/cores.h"
#include "windows/main/chart_module.h"
#include "windows/main/plan_chart_model.h"
#include "windows/main/plan_text.h"

namespace {

// How far the tab refines: the plan to a twentieth of a point, the chart to a quarter.
constexpr double kPlanFinest = odds::PlanJob::kFinest;
constexpr double kChartFinest = 0.0025;

// Measured by the benchmark over every question of two attacker cards, where both are known:
// how far the rule's chance falls short of the best play's.
const char* const kShortfall =
    "Where every deal can be worked out both ways (an attacker of two cards against every "
    "defender size, at every rating and place of Morvane: 576 battles), the rule's chance of "
    "winning falls short of the best play's by 0.37 points on average and by 8.05 points at "
    "most (two cards against one, tactical 1 against 3). From 3 against 3 to 8 against 8, at "
    "tactical 2 against 1 with Morvane not played, it falls short of the best play from what "
    "the attacker sees by 0.12 to 0.49 points, more as the hands grow. With more cards the best "
    "play is beyond reach.";

// The range also guards setQuestion(): a spin box clamps what it is given, so an attacker's rating
// of 0 becomes 1.
QSpinBox* numberBox(QWidget* parent, const char* name, int least, int most, const char* words) {
    auto* box = new QSpinBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(least, most);
    box->setAccessibleName(QString::fromLatin1(words));
    return box;
}

}  // namespace

// Every control is filled and laid out before its signal is connected, and one call of
// questionChanged() at the end writes the first texts. The tab is not visible yet, so that call
// starts no job; the first show does.
PlanTab::PlanTab(QWidget* parent)
    : QWidget(parent),
      spnAttackerCards(numberBox(this, "spnAttackerCards", 1, 16, "Attacker cards")),
      spnAttackerTactical(numberBox(this, "spnAttackerTactical", 1, 3, "Attacker tactical rating")),
      spnDefenderCards(numberBox(this, "spnDefenderCards", 1, 16, "Defender cards")),
      spnDefenderTactical(numberBox(this, "spnDefenderTactical", 0, 3, "Defender tactical rating")),
      cmbMorvane(new QComboBox(this)),
      lblPlanPlay(new QLabel(this)),
      lblPlanWin(new QLabel(this)),
      lblPlanLosses(new QLabel(this)),
      lblPlanStatus(new QLabel(this)),
      chartPlace(new QWidget(this)),
      cmdDealPlanned(new QPushButton(QStringLiteral("&Deal This Battle"), this)),
      lblChart(new QLabel(this)),
      tblChart(new QTableView(this)),
      chartModel_(new PlanChartModel(this)) {
    setObjectName(QStringLiteral("tabPlan"));
    cmbMorvane->setObjectName(QStringLiteral("cmbMorvane"));
    // The order is a contract with question() and setQuestion(), which know the entries by index
    // alone: 0 not played, 1 with the attacker, 2 with the defender.
    cmbMorvane->addItems({QStringLiteral("Not played"), QStringLiteral("With attacker"),
                          QStringLiteral("With defender")});
    cmbMorvane->setAccessibleName(QStringLiteral("Morvane"));
    spnAttackerCards->setValue(5);
    spnAttackerTactical->setValue(2);
    spnDefenderCards->setValue(5);
    spnDefenderTactical->setValue(1);

    auto* numbers = new QFormLayout;
    numbers->addRow(QStringLiteral("Attacker &cards:"), spnAttackerCards);
    numbers->addRow(QStringLiteral("Attacker &tactical:"), spnAttackerTactical);
    numbers->addRow(QStringLiteral("Defender c&ards:"), spnDefenderCards);
    numbers->addRow(QStringLiteral("Defender tact&ical:"), spnDefenderTactical);
    numbers->addRow(QStringLiteral("&Morvane:"), cmbMorvane);

    // With the horizontal policy ignored, a long sentence never sets how wide the tab must be; it
    // wraps in whatever width there is.
    for (QLabel* words : {lblPlanPlay, lblPlanWin, lblPlanLosses, lblPlanStatus, lblChart}) {
        words->setWordWrap(true);
        QSizePolicy policy = words->sizePolicy();
        policy.setHorizontalPolicy(QSizePolicy::Ignored);
        words->setSizePolicy(policy);
    }
    lblPlanPlay->setObjectName(QStringLiteral("lblPlanPlay"));
    lblPlanPlay->setToolTip(QString::fromLatin1(kShortfall));
    lblPlanWin->setObjectName(QStringLiteral("lblPlanWin"));
    QFont bold = lblPlanWin->font();
    bold.setBold(true);
    lblPlanWin->setFont(bold);
    lblPlanLosses->setObjectName(QStringLiteral("lblPlanLosses"));
    lblPlanStatus->setObjectName(QStringLiteral("lblPlanStatus"));
    cmdDealPlanned->setObjectName(QStringLiteral("cmdDealPlanned"));

    // Each side's losses: how often 0 to 4 combat units, in a bar chart made at the tab's
    // first show.
    chartPlace->setObjectName(QStringLiteral("chartPlace"));
    // The room is held from the start, so the widgets below do not jump when the chart is put in.
    chartPlace->setMinimumHeight(12 * fontMetrics().lineSpacing());
    auto* place = new QVBoxLayout(chartPlace);
    place->setContentsMargins(0, 0, 0, 0);

    lblChart->setObjectName(QStringLiteral("lblChart"));
    tblChart->setObjectName(QStringLiteral("tblChart"));
    tblChart->setAccessibleName(QStringLiteral("The attacker's chance for every hand size"));
    tblChart->setModel(chartModel_);
    // The view does not take ownership of its delegate; the parent given here is what frees it.
    tblChart->setItemDelegate(new PlanChartDelegate(tblChart));
    tblChart->setSelectionMode(QAbstractItemView::SingleSelection);
    tblChart->setSelectionBehavior(QAbstractItemView::SelectItems);
    tblChart->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab moves on to the next control instead of walking through the cells; the arrow keys still
    // move inside the table.
    tblChart->setTabKeyNavigation(false);
    tblChart->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tblChart->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tblChart->setCornerButtonEnabled(false);
    // As high as its sixteen rows: the tab scrolls, not a table inside it.
    tblChart->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tblChart->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // On some desktops one click sends both signals. The second call of takeCell() then sets the
    // values already there, and a spin box given its own value emits nothing.
    connect(tblChart, &QAbstractItemView::clicked, this, &PlanTab::takeCell);
    connect(tblChart, &QAbstractItemView::activated, this, &PlanTab::takeCell);

    // It has no parent until setWidget() hands it to the scroll area. The controls were made as
    // children of the tab; adding them to this layout moves them under the scrolled widget.
    auto* contents = new QWidget;
    auto* layout = new QVBoxLayout(contents);
    layout->addLayout(numbers);
    layout->addWidget(lblPlanPlay);
    layout->addWidget(lblPlanWin);
    layout->addWidget(lblPlanLosses);
    layout->addWidget(chartPlace);
    layout->addWidget(lblPlanStatus);
    layout->addWidget(cmdDealPlanned, 0, Qt::AlignLeft);
    layout->addWidget(lblChart);
    layout->addWidget(tblChart, 1);
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrollPlan"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(contents);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);

    for (QSpinBox* box :
         {spnAttackerCards, spnAttackerTactical, spnDefenderCards, spnDefenderTactical}) {
        connect(box, &QSpinBox::valueChanged, this, &PlanTab::questionChanged);
    }
    connect(cmbMorvane, &QComboBox::currentIndexChanged, this, &PlanTab::questionChanged);
    // The numbers are read at the click, so a battle can be dealt while its figures are still
    // being worked out.
    connect(cmdDealPlanned, &QPushButton::clicked, this, [this] { emit dealAsked(question()); });
    poll_.setInterval(100);
    connect(&poll_, &QTimer::timeout, this, &PlanTab::poll);
    // Fills the labels for the starting values, which were set before any signal was connected.
    questionChanged();
}

PlanTab::~PlanTab() = default;

// Any index but 1 and 2, the -1 of an empty choice included, counts as Morvane not played.
odds::PlanQuestion PlanTab::question() const {
    const int place = cmbMorvane->currentIndex();
    return {spnAttackerCards->value(), spnAttackerTactical->value(), spnDefenderCards->value(),
            spnDefenderTactical->value(),
            place == 1   ? battle::Leader::kWithAttacker
            : place == 2 ? battle::Leader::kWithDefender
                         : battle::Leader::kNotPlayed};
}

// Each control that changes runs questionChanged() by itself. Going from 5 against 5 to 8 against
// 3 passes through 8 against 5, and with the tab in view a job for that middle question is started
// and then retired. A caller that needs the values as clamped must read question() afterwards.
void PlanTab::setQuestion(const odds::PlanQuestion& question) {
    spnAttackerCards->setValue(question.attackerCount);
    spnAttackerTactical->setValue(question.attackerTactical);
    spnDefenderCards->setValue(question.defenderCount);
    spnDefenderTactical->setValue(question.defenderTactical);
    cmbMorvane->setCurrentIndex(question.leader == battle::Leader::kWithAttacker   ? 1
                                : question.leader == battle::Leader::kWithDefender ? 2
                                                                                   : 0);
}

// The plan and the chart are judged apart: the plan depends on all five values, the chart on the
// two ratings and Morvane's place only. Going from 5 to 6 attacker cards starts the plan anew but
// keeps a finished chart.
void PlanTab::questionChanged() {
    const odds::PlanQuestion now = question();
    // On the first call planned_ holds no question that was ever asked; started_ makes that call
    // write the labels whatever planned_ compares equal to.
    if (!(now == planned_) || !started_) {
        started_ = true;
        planned_ = now;
        // The job is handed over rather than destroyed here, as its end could hold up the typing.
        // plan_ is left null, which start() takes as leave to make the next one.
        reaper_.retire(std::move(plan_));
        planFinished_ = false;
        figures_.reset();
        lblPlanWin->setText(QStringLiteral("Computing..."));
        lblPlanLosses->clear();
        lblPlanStatus->clear();
        // This stands until the first figures come, when showPlan() replaces it with the play the
        // job reports.
        lblPlanPlay->setText(now.enumerable()
                                 ? QStringLiteral("Every deal is worked out: the attacker plays "
                                                  "its best first card, its only choice.")
                                 : QStringLiteral("The attacker plays by a rule at every choice, "
                                                  "the first included: the card of which the "
                                                  "fewest copies can still be in the "
                                                  "defender's hand."));
        // Empty braces give arrays of zeros, so the bars of the former question do not stand under
        // the new numbers.
        showBars({}, {});
    }
    const bool sameChart = chartKnown_ && now.attackerTactical == charted_.attackerTactical &&
                           now.defenderTactical == charted_.defenderTactical &&
                           now.leader == charted_.leader;
    if (!sameChart) {
        reaper_.retire(std::move(chart_));
        chartKnown_ = false;
        // Cells worked out for other ratings must not stay under the heading written below.
        chartModel_->clear();
    }
    lblChart->setText(QStringLiteral("The attacker's chance, in percent, by attacker cards "
                                     "(rows) against defender cards (columns), tactical %1 "
                                     "against %2, %3. Return or a click on a cell takes its "
                                     "numbers.")
                          .arg(now.attackerTactical)
                          .arg(now.defenderTactical)
                          .arg(plan_text::morvane(now.leader)
                                   .toLower()
                                   .replace(QStringLiteral("morvane"), QStringLiteral("Morvane"))));
    // Out of view nothing is started; showEvent() calls start() when the tab is seen.
    if (isVisible()) {
        start();
    }
}

// Starts only what is missing, so it can be called at any time: a running job is left alone, and a
// finished one is kept from starting again by planFinished_ or chartKnown_.
void PlanTab::start() {
    const unsigned threads = runtime::usableCores();
    const odds::PlanQuestion now = question();
    if (plan_ == nullptr && !planFinished_) {
        planned_ = now;
        // A job takes a list of questions; the plan's has one, which is why poll() reads the front
        // of its snapshot.
        plan_ = std::make_unique<odds::PlanJob>(std::vector<odds::PlanQuestion>{now}, threads,
                                                std::random_device{}(), kPlanFinest);
    }
    if (chart_ == nullptr && !chartKnown_) {
        charted_ = now;
        std::vector<odds::PlanQuestion> cells;
        // Row by row, attackers outside and defenders inside, and the snapshot given to the model
        // is of this list. With 16 columns, 3 against 5 is entry 2 * 16 + 4 = 36. A change of this
        // order has to be made in the model too.
        for (int attackers = 1; attackers <= PlanChartModel::kSize; ++attackers) {
            for (int defenders = 1; defenders <= PlanChartModel::kSize; ++defenders) {
                cells.push_back(
                    {attackers, now.attackerTactical, defenders, now.defenderTactical, now.leader});
            }
        }
        chart_ = std::make_unique<odds::PlanJob>(std::move(cells), threads, std::random_device{}(),
                                                 kChartFinest);
    }
    // If both were finished already, the first tick finds no job and stops the timer again.
    poll_.start();
}

// The two finished flags are left as they are, so a plan or chart that was complete is not worked
// out again at the next show.
void PlanTab::stop() {
    poll_.stop();
    // What was worked out stays shown; the rest is taken up again when the tab is seen.
    reaper_.retire(std::move(plan_));
    reaper_.retire(std::move(chart_));
}

// The jobs' figures reach the labels and the table only through here, on the timer's tick in the
// window's own thread.
void PlanTab::poll() {
    if (plan_ != nullptr) {
        // Asked first: figures read after the job is done are its last, where figures read
        // before it may be a batch short of them.
        const bool done = plan_->done();
        const odds::PlanFigures now = plan_->snapshot().front();
        // A job that has dealt nothing yet has no chance to show. Until it has, "Computing..."
        // stays, or after a hide and a show, the figures from before.
        if (now.exact || now.battles > 0) {
            showPlan(now);
        }
        if (done) {
            // The flag goes with the reset: with plan_ null and the flag unset, the next start()
            // would begin the same plan again. A job that is done has no work left to wait for, so
            // it is freed here without the reaper.
            planFinished_ = true;
            plan_.reset();
        }
    }
    if (chart_ != nullptr) {
        const bool done = chart_->done();
        // Shown at every tick, so the table fills and sharpens while the job runs.
        chartModel_->show(chart_->snapshot());
        if (done) {
            chartKnown_ = true;
            chart_.reset();
        }
    }
    if (plan_ == nullptr && chart_ == nullptr) {
        poll_.stop();
    }
}

void PlanTab::showPlan(const odds::PlanFigures& figures) {
    figures_ = figures;
    lblPlanWin->setText(plan_text::win(figures));
    lblPlanLosses->setText(plan_text::losses(figures));
    lblPlanPlay->setText(plan_text::play(figures));
    lblPlanStatus->setText(plan_text::status(figures));
    QString described;
    std::array<double, odds::kMostLoss + 1> attacker{}, defender{};
    // The index is the number of units lost, so the last one, kMostLoss, is included and the
    // arrays hold one entry more than that.
    for (int loss = 0; loss <= odds::kMostLoss; ++loss) {
        const auto i = static_cast<std::size_t>(loss);
        // The bars take percent, while plan_text::percent() takes the share and multiplies it
        // itself: 0.234 is a bar of 23.4 and the words "23.4%".
        attacker[i] = figures.attackerLosses[i].value * 100;
        defender[i] = figures.defenderLosses[i].value * 100;
        described += QStringLiteral("%1 units: attacker %2, defender %3. ")
                         .arg(loss)
                         .arg(plan_text::percent(figures.attackerLosses[i].value, false),
                              plan_text::percent(figures.defenderLosses[i].value, false));
    }
    showBars(attacker, defender);
    // A screen reader hears the bars' figures from the chart itself.
    for (QWidget* bars : {chartPlace, chartLosses}) {
        // chartLosses is null when no chart could be placed; the space kept for it then still
        // carries the words.
        if (bars != nullptr) {
            bars->setAccessibleDescription(described.trimmed());
            bars->setToolTip(described.trimmed());
        }
    }
}

void PlanTab::showBars(const std::array<double, odds::kMostLoss + 1>& attacker,
                       const std::array<double, odds::kMostLoss + 1>& defender) {
    // Kept even without a chart, so that makeChart() can draw them later. It passes the halves of
    // bars_ itself; the braces build a new pair before the assignment, so the values survive.
    bars_ = {attacker, defender};
    if (chartLosses != nullptr) {
        chartModule()->showLosses(chartLosses, attacker, defender);
    }
}

void PlanTab::makeChart() {
    if (!chartTried_) {
        // Set before the attempt: if no chart comes of it, later shows do not try again.
        chartTried_ = true;
        chartLosses = placeChart(chartPlace, &ChartModule::lossChart, QStringLiteral("chartLosses"),
                                 QStringLiteral("Combat units lost"),
                                 QStringLiteral("The chart of the losses"));
        showBars(bars_.first, bars_.second);
    }
}

void PlanTab::focusNumbers() {
    spnAttackerCards->setFocus(Qt::OtherFocusReason);
    spnAttackerCards->selectAll();
}

// Rows and columns count from 0 and hands from 1, so row 2, column 4 is 3 against 5. The ratings
// and Morvane's place stay as the controls have them, so a finished chart is kept.
void PlanTab::takeCell(const QModelIndex& index) {
    if (!index.isValid()) {
        return;
    }
    odds::PlanQuestion taken = question();
    taken.attackerCount = index.row() + 1;
    taken.defenderCount = index.column() + 1;
    setQuestion(taken);
}

void PlanTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The chart comes first, so that it is there for the first figures. A tab is shown many times;
    // both calls do only what is still to do.
    makeChart();
    start();
}

void PlanTab::hideEvent(QHideEvent* event) {
    stop();
    QWidget::hideEvent(event);
}
