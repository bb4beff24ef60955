// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/odds_tab.h"

#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <random>
#include <thread>

namespace {

// How many battles each row rests on is in the status line, not a column: at 14 points every
// column then still fits beside the battle on a screen 1280 pixels wide.
enum Column { kCard, kChance, kInterval, kAttackerLoses, kDefenderLoses, kColumns };

QString percent(double share) {
    return QStringLiteral("%1%").arg(share * 100, 0, 'f', 1);
}

QString policy() {
    return QStringLiteral(
        "Later cards: the attacker plays the card the defender can hold fewest copies of.");
}

}  // namespace

OddsTab::OddsTab(QWidget* parent)
    : QWidget(parent),
      lblAssumes(new QLabel(this)),
      tblOdds(new QTreeWidget(this)),
      barProgress(new QProgressBar(this)),
      lblStatus(new QLabel(this)) {
    setObjectName(QStringLiteral("tabOdds"));

    lblAssumes->setObjectName(QStringLiteral("lblAssumes"));
    lblAssumes->setWordWrap(true);
    // A table of rows without row numbers: a flat tree shows no hidden header to anyone.
    tblOdds->setObjectName(QStringLiteral("tblOdds"));
    tblOdds->setAccessibleName(QStringLiteral("Odds of each card"));
    tblOdds->setColumnCount(kColumns);
    // Headers on two lines, so that the figures, not the words, set the columns' widths.
    tblOdds->setHeaderLabels({QStringLiteral("Card"), QStringLiteral("Attacker\nwins"),
                              QStringLiteral("95%\ninterval"), QStringLiteral("Attacker\nloses"),
                              QStringLiteral("Defender\nloses")});
    tblOdds->setRootIsDecorated(false);
    tblOdds->setItemsExpandable(false);
    tblOdds->setUniformRowHeights(true);
    tblOdds->setSelectionMode(QAbstractItemView::NoSelection);
    tblOdds->setFocusPolicy(Qt::NoFocus);
    tblOdds->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tblOdds->header()->setStretchLastSection(true);
    tblOdds->header()->setSectionsMovable(false);
    barProgress->setObjectName(QStringLiteral("barProgress"));
    barProgress->setAccessibleName(QStringLiteral("Precision of the odds"));
    barProgress->setRange(0, 100);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setWordWrap(true);
    // The two lines of words wrap at the table's width rather than widen the panel.
    for (QLabel* words : {lblAssumes, lblStatus}) {
        QSizePolicy policy = words->sizePolicy();
        policy.setHorizontalPolicy(QSizePolicy::Ignored);
        words->setSizePolicy(policy);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblAssumes);
    layout->addWidget(tblOdds, 1);
    layout->addWidget(barProgress);
    layout->addWidget(lblStatus);
    // With the figures hidden, the words stay at the top.
    layout->addStretch();
    fitColumns();

    poll_.setInterval(100);
    connect(&poll_, &QTimer::timeout, this, &OddsTab::poll);
}

OddsTab::~OddsTab() = default;

void OddsTab::fitColumns() {
    // The widest text each column will hold, measured now, so the table never outgrows its
    // panel and no figure hides behind a scroll bar.
    const QString widest[kColumns] = {
        QStringLiteral("Frontal Assault  (level)"),
        QStringLiteral("100.0%"),
        QStringLiteral("100.0\u2013100.0%"),
        QStringLiteral("0.00"),
        QStringLiteral("0.00"),
    };
    QFont bold = tblOdds->font();
    bold.setBold(true);
    const QFontMetrics figures(bold);
    const QFontMetrics headers(tblOdds->header()->font());
    // A cell's own margins, both sides, and a little air.
    const int padding =
        2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tblOdds) + 1) + 8;
    columnsWidth_ = 0;
    for (int c = 0; c < kColumns; ++c) {
        int header = 0;
        for (const QString& line : tblOdds->headerItem()->text(c).split(QLatin1Char('\n'))) {
            header = std::max(header, headers.horizontalAdvance(line));
        }
        const int width = std::max(header, figures.horizontalAdvance(widest[c])) + padding;
        tblOdds->header()->resizeSection(c, width);
        columnsWidth_ += width;
    }
}

QSize OddsTab::minimumSizeHint() const {
    // The widths the columns were given, not the ones they have: the last one stretches to the
    // panel's width, and would widen what it follows.
    const int table = columnsWidth_ + 2 * tblOdds->frameWidth() +
                      style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tblOdds);
    const QMargins margins = layout()->contentsMargins();
    // In height, as much as the lines of words and a few rows take: the panel is as high as the
    // battle's area, and the words wrap at the table's width, where they take little.
    return {table + margins.left() + margins.right(), 12 * fontMetrics().lineSpacing()};
}

QSize OddsTab::sizeHint() const {
    // As wide as the table needs, no wider, and no higher than the battle's area: the wrapped
    // lines above and below the table follow it, not the other way round.
    return minimumSizeHint();
}

void OddsTab::stop() {
    poll_.stop();
    job_.reset();  // the workers stop and are joined
}

void OddsTab::setSituation(odds::Situation situation) {
    stop();
    precise_ = false;
    situation_ = std::move(situation);
    // Nothing of the old battle stays in view, not for a moment.
    tblOdds->clear();
    barProgress->setValue(0);
    // With no odds to give, the tab says why, and shows no empty table and no bar.
    const auto figures = [this](bool shown) {
        tblOdds->setVisible(shown);
        barProgress->setVisible(shown);
    };
    figures(true);
    if (const battle::Choice* decision = situation_.decision()) {
        done_ = true;
        lblAssumes->setText(QString());
        figures(false);
        lblStatus->setText(decision->seen.attackerListEnabled
                               ? QStringLiteral("The battle is decided: the attacker has won, and "
                                                "no card can change it.")
                               : QStringLiteral("The battle is decided: the defender has won, and "
                                                "no card can change it."));
        return;
    }
    done_ = situation_.over();
    if (done_) {
        lblAssumes->setText(QString());
        figures(false);
        lblStatus->setText(QStringLiteral("No card can be played now: there are no odds to give."));
        return;
    }
    lblAssumes->setText(
        situation_.defenderInView()
            ? QStringLiteral("Uses the defender's hand, which is in view. Later cards: at every "
                             "choice the attacker plays the card with the best chance.")
            : QStringLiteral("The defender's hand is unknown: the battles start from every hand "
                             "the deck less the attacker's hand allows, as often as it is dealt, "
                             "that plays the battle so far as it went. ") +
                  policy());
    lblStatus->setText(QStringLiteral("Computing..."));
    if (isVisible()) {
        start();
    }
}

void OddsTab::start() {
    job_ = std::make_unique<odds::OddsJob>(
        situation_, std::max(1u, std::thread::hardware_concurrency()), std::random_device{}());
    poll_.start();
}

void OddsTab::poll() {
    if (!job_) {
        return;
    }
    const odds::Progress progress = job_->snapshot();
    showProgress(progress);
    precise_ = progress.precise;
    if (progress.done()) {
        done_ = true;
        poll_.stop();
    }
}

void OddsTab::showProgress(const odds::Progress& progress) {
    const std::vector<odds::Progress::Mark> marks = progress.marks();
    // Exact figures have no interval: the column says what they are.
    tblOdds->headerItem()->setText(kInterval, progress.exact ? QStringLiteral("Figures\nare")
                                                             : QStringLiteral("95%\ninterval"));
    bool level = false;
    tblOdds->clear();
    long fewest = -1;
    double worst = 0;
    for (int r = 0; r < static_cast<int>(progress.rows.size()); ++r) {
        const odds::Row& row = progress.rows[r];
        const bool shown = row.known();
        const bool best = marks[r] == odds::Progress::Mark::kBest;
        level = level || marks[r] == odds::Progress::Mark::kLevel;
        const QStringList cells = {
            QString::fromUtf8(row.card.Text().data(),
                              static_cast<qsizetype>(row.card.Text().size())) +
                (best                                       ? QStringLiteral("  (best)")
                 : marks[r] == odds::Progress::Mark::kLevel ? QStringLiteral("  (level)")
                                                            : QString()),
            shown ? percent(row.chance()) : QString(),
            !shown      ? QString()
            : row.exact ? QStringLiteral("exact")
                        : QStringLiteral("%1\u2013%2")
                              .arg(row.low() * 100, 0, 'f', 1)
                              .arg(percent(row.high())),
            shown ? QString::number(row.attackerLoss(), 'f', 2) : QString(),
            shown ? QString::number(row.defenderLoss(), 'f', 2) : QString(),
        };
        auto* item = new QTreeWidgetItem(tblOdds, cells);
        for (int c = 0; c < kColumns; ++c) {
            QFont font = item->font(c);
            font.setBold(marks[r] != odds::Progress::Mark::kNone);
            item->setFont(c, font);
        }
        fewest = fewest < 0 ? row.battles : std::min(fewest, row.battles);
        worst = std::max(worst, (row.high() - row.low()) / 2);
    }
    // Progress: how close the widest interval is to the precision wanted.
    const double reached =
        worst <= odds::OddsJob::kPrecision ? 1.0 : odds::OddsJob::kPrecision / worst;
    barProgress->setValue(progress.precise ? 100 : static_cast<int>(reached * 100));
    const QString within = QStringLiteral("%1").arg(progress.precision() * 100, 0, 'f', 2);
    if (progress.exact) {
        lblStatus->setText(
            QStringLiteral("The figures are exact: every roll of the dice counted, for the "
                           "best later play.%1 Losses are in combat units, averaged over the "
                           "pursuit die.")
                .arg(level ? QStringLiteral(" The rows marked level are equal.") : QString()));
        return;
    }
    lblStatus->setText(
        QStringLiteral("Each row rests on at least %1 battles%2.%3 Losses are in combat units, "
                       "averaged over the pursuit die.")
            .arg(std::max(0L, fewest))
            .arg(progress.finished ? QStringLiteral(", every interval within %1 points").arg(within)
                 : progress.precise
                     ? QStringLiteral(", every interval within %1 points so far, refining to "
                                      "%2")
                           .arg(within)
                           .arg(odds::OddsJob::kFinest * 100, 0, 'f', 2)
                     : QStringLiteral(" so far"))
            .arg(level ? QStringLiteral(" The rows marked level cannot be told apart at this "
                                        "precision.")
                       : QString()));
}

void OddsTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // In view again, on a battle whose figures were not finished: take the work up afresh.
    if (!done_ && !job_) {
        start();
    }
}

void OddsTab::hideEvent(QHideEvent* event) {
    // Out of view (the panel closed, another tab, the window minimized), nothing is computed.
    if (job_ && !done_) {
        stop();
    }
    QWidget::hideEvent(event);
}
