// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/odds_tab.h"

#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>
#include <random>

#include "runtime/cores.h"
#include "windows/main/odds_model.h"
#include "windows/main/odds_text.h"

using odds_text::kColumns;

OddsTab::OddsTab(QWidget* parent)
    : QWidget(parent),
      lblAssumes(new QLabel(this)),
      model_(new OddsModel(this)),
      tblOdds(new QTreeView(this)),
      barProgress(new QProgressBar(this)),
      lblStatus(new QLabel(this)) {
    setObjectName(QStringLiteral("tabOdds"));

    lblAssumes->setObjectName(QStringLiteral("lblAssumes"));
    lblAssumes->setWordWrap(true);
    // A table of rows without row numbers: a flat tree shows no hidden header to anyone.
    tblOdds->setObjectName(QStringLiteral("tblOdds"));
    tblOdds->setAccessibleName(QStringLiteral("Odds of each card"));
    tblOdds->setModel(model_);
    tblOdds->setRootIsDecorated(false);
    tblOdds->setItemsExpandable(false);
    tblOdds->setUniformRowHeights(true);
    tblOdds->setSelectionMode(QAbstractItemView::NoSelection);
    // A Tab stop: a keyboard or screen reader user reaches each row, and hears it.
    tblOdds->setFocusPolicy(Qt::StrongFocus);
    tblOdds->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tblOdds->header()->setStretchLastSection(true);
    tblOdds->header()->setSectionsMovable(false);
    // A tree view lays its rows out at its next paint, and tells a screen reader only of the
    // rows laid out: until then a reader would count rows gone and miss rows come. Laid out at
    // every change of the rows, the table it reads is the model's.
    const auto layOut = [this] { tblOdds->doItemsLayout(); };
    connect(model_, &QAbstractItemModel::rowsInserted, this, layOut);
    connect(model_, &QAbstractItemModel::rowsRemoved, this, layOut);
    connect(model_, &QAbstractItemModel::modelReset, this, layOut);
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
        for (bool exact : {false, true}) {
            for (const QString& line : odds_text::heading(c, exact).split(QLatin1Char('\n'))) {
                header = std::max(header, headers.horizontalAdvance(line));
            }
        }
        const int width =
            std::max(header, figures.horizontalAdvance(odds_text::widest(c))) + padding;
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
    reaper_.retire(std::move(job_));  // the workers stop, and are joined away from the window
}

void OddsTab::setSituation(odds::Situation situation) {
    stop();
    precise_ = false;
    situation_ = std::move(situation);
    // Nothing of the old battle stays in view, not for a moment.
    model_->clear();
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
        lblAssumes->setToolTip(QString());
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
        lblAssumes->setToolTip(QString());
        figures(false);
        lblStatus->setText(QStringLiteral("No card can be played now: there are no odds to give."));
        return;
    }
    showAssumes(odds_text::LaterCards::kFixedRule);
    lblStatus->setText(QStringLiteral("Computing..."));
    if (isVisible()) {
        start();
    }
}

void OddsTab::start() {
    job_ = std::make_unique<odds::OddsJob>(situation_, runtime::usableCores(),
                                           std::random_device{}(), odds::OddsJob::kFinest, budget_);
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
    model_->show(progress);
    // Progress: how close the widest interval is to the precision wanted.
    double worst = 0;
    for (const odds::Row& row : progress.rows) {
        worst = std::max(worst, (row.high() - row.low()) / 2);
    }
    const double reached =
        worst <= odds::OddsJob::kPrecision ? 1.0 : odds::OddsJob::kPrecision / worst;
    barProgress->setValue(progress.precise ? 100 : static_cast<int>(reached * 100));
    lblStatus->setText(odds_text::status(progress));
    using odds_text::LaterCards;
    showAssumes(progress.search == odds::Progress::Search::kExact       ? LaterCards::kBest
                : progress.search == odds::Progress::Search::kLookAhead ? LaterCards::kLookAhead
                                                                        : LaterCards::kFixedRule);
}

void OddsTab::showAssumes(odds_text::LaterCards later) {
    const bool inView = situation_.defenderInView();
    lblAssumes->setText(odds_text::assumes(inView, later, situation_.defenderSeen));
    lblAssumes->setToolTip(odds_text::assumesInDetail(inView, later, situation_.defenderSeen));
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
