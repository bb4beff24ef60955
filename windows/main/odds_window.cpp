// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/odds_window.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QHideEvent>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <random>
#include <thread>

namespace {

// Shows the odds in a dialog of its own, fed by a background job. setSituation() ends the old job,
// clears the table and, unless the battle is over, starts a new job and the timer. At each tick
// poll() takes a snapshot and hands it to Show(), which rebuilds the rows, until the snapshot is
// done. stop() ends timer and job together, for a new situation and for a closed window alike.
// Only setSituation() starts work, so a window that was closed needs another call to compute
// again.
enum Column { kCard, kChance, kInterval, kAttackerLoses, kDefenderLoses, kBattles, kColumns };

QString percent(double share) {
    return QStringLiteral("%1%").arg(share * 100, 0, 'f', 1);
}

// Closes the text on assumptions in both cases, whether the defender's hand is in view or unknown.
QString policy() {
    return QStringLiteral(
        "Later cards: the attacker plays the card the defender can hold fewest copies of.");
}

}  // namespace

// The widgets have the dialog as parent, which deletes them. Nothing is computed yet: the job and
// the timer wait for setSituation(), and done_ is true until then.
OddsWindow::OddsWindow(QWidget* parent)
    : QDialog(parent),
      lblAssumes(new QLabel(this)),
      tblOdds(new QTableWidget(0, kColumns, this)),
      barProgress(new QProgressBar(this)),
      lblStatus(new QLabel(this)) {
    setObjectName(QStringLiteral("fmOdds"));
    setWindowTitle(QStringLiteral("Odds"));
    // The user can go on with the battle in the main window while this one is open.
    setModal(false);
    resize(700, 400);

    lblAssumes->setObjectName(QStringLiteral("lblAssumes"));
    lblAssumes->setWordWrap(true);
    tblOdds->setObjectName(QStringLiteral("tblOdds"));
    // Headers on two lines, so that the figures, not the words, set the columns' widths.
    tblOdds->setHorizontalHeaderLabels(
        {QStringLiteral("Card"), QStringLiteral("Attacker\nwins"), QStringLiteral("95%\ninterval"),
         QStringLiteral("Attacker\nloses"), QStringLiteral("Defender\nloses"),
         QStringLiteral("Battles")});
    tblOdds->verticalHeader()->hide();
    tblOdds->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblOdds->setSelectionMode(QAbstractItemView::NoSelection);
    tblOdds->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    tblOdds->horizontalHeader()->setStretchLastSection(true);
    // Room for all six cards without scrolling.
    tblOdds->setMinimumHeight(tblOdds->horizontalHeader()->sizeHint().height() +
                              6 * tblOdds->verticalHeader()->defaultSectionSize() +
                              2 * tblOdds->frameWidth() + 2);
    barProgress->setObjectName(QStringLiteral("barProgress"));
    // Show() sets the bar in whole per cent, so the range has to stay 0 to 100.
    barProgress->setRange(0, 100);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    lblStatus->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button has the reject role and so arrives as rejected(). Hiding keeps the dialog
    // for later use, and hideEvent() then stops the work.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lblAssumes);
    layout->addWidget(tblOdds);
    layout->addWidget(barProgress);
    layout->addWidget(lblStatus);
    layout->addWidget(buttons);

    // In milliseconds: about ten snapshots a second.
    poll_.setInterval(100);
    connect(&poll_, &QTimer::timeout, this, &OddsWindow::poll);
}

// Members go in reverse order of declaration: the timer first, then the job, then the situation.
OddsWindow::~OddsWindow() = default;

// done_ is left as it is; computing() turns false all the same, because job_ is null.
void OddsWindow::stop() {
    poll_.stop();
    job_.reset();  // the workers stop and are joined
}

void OddsWindow::setSituation(odds::Situation situation) {
    // Comes first, so that the old job has ended before the situation it was started for is
    // replaced.
    stop();
    situation_ = std::move(situation);
    // Nothing of the old battle stays in view, not for a moment.
    tblOdds->setRowCount(0);
    barProgress->setValue(0);
    // A battle that is over counts as done at once: no job is made, the timer stays stopped and
    // computing() is false.
    done_ = situation_.over();
    if (done_) {
        lblAssumes->setText(QString());
        lblStatus->setText(QStringLiteral("No card can be played now: there are no odds to give."));
        return;
    }
    lblAssumes->setText(
        (situation_.defenderInView()
             ? QStringLiteral("Uses the defender's hand, which is in view. ")
             : QStringLiteral("The defender's hand is unknown: each battle deals it from the "
                              "deck less the attacker's hand, and keeps it only if it plays the "
                              "battle so far as it went. ")) +
        policy());
    lblStatus->setText(QStringLiteral("Computing..."));
    // hardware_concurrency() may return 0 when the number is not known, so at least 1 is passed.
    // The last argument is drawn anew for each job.
    job_ = std::make_unique<odds::OddsJob>(
        situation_, std::max(1u, std::thread::hardware_concurrency()), std::random_device{}());
    poll_.start();
}

void OddsWindow::poll() {
    if (!job_) {
        return;
    }
    const odds::Progress progress = job_->snapshot();
    // Shown before the test for done, so the last snapshot reaches the table before the timer
    // stops. The job itself is kept until stop().
    Show(progress);
    if (progress.done()) {
        done_ = true;
        poll_.stop();
    }
}

void OddsWindow::Show(const odds::Progress& progress) {
    // Takes the place of the table altogether: rows left from an earlier snapshot are removed, and
    // the counts explain why there are none.
    if (progress.tooRare) {
        tblOdds->setRowCount(0);
        barProgress->setValue(0);
        lblStatus->setText(QStringLiteral("Too few defender hands play the battle so far as it "
                                          "went (%1 of %2 drawn) to give figures worth showing.")
                               .arg(progress.accepted)
                               .arg(progress.attempts));
        return;
    }
    // Compared with the row number below; a value that matches no row leaves them all unmarked and
    // in normal type.
    const int best = progress.best();
    tblOdds->setRowCount(static_cast<int>(progress.rows.size()));
    long fewest = -1;
    double worst = 0;
    for (int r = 0; r < static_cast<int>(progress.rows.size()); ++r) {
        const odds::Row& row = progress.rows[r];
        // A row without battles keeps its card name and a count of 0, while its chance, interval
        // and losses stay blank.
        const bool shown = row.battles > 0;
        // The texts must stand in the order of the Column enum, as the headings set in the
        // constructor do.
        const QString cells[kColumns] = {
            QString::fromUtf8(row.card.Text().data(),
                              static_cast<qsizetype>(row.card.Text().size())) +
                (r == best ? QStringLiteral("  (best)") : QString()),
            shown ? percent(row.chance()) : QString(),
            shown ? QStringLiteral("%1 to %2").arg(percent(row.low()), percent(row.high()))
                  : QString(),
            shown ? QString::number(row.attackerLoss(), 'f', 2) : QString(),
            shown ? QString::number(row.defenderLoss(), 'f', 2) : QString(),
            QString::number(row.battles),
        };
        for (int c = 0; c < kColumns; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            QFont font = item->font();
            font.setBold(r == best);
            item->setFont(font);
            // The table takes ownership of the item and deletes the one it replaces, so making new
            // items at every tick does not pile them up.
            tblOdds->setItem(r, c, item);
        }
        fewest = fewest < 0 ? row.battles : std::min(fewest, row.battles);
        // Half the interval's width: bounds of 0.40 and 0.44 give 0.02. The widest row decides the
        // progress.
        worst = std::max(worst, (row.high() - row.low()) / 2);
    }
    // Called after the cells are filled, because the columns take their widths from the contents.
    fitColumns();
    // Progress: how close the widest interval is to the precision wanted.
    const double reached =
        worst <= odds::OddsJob::kPrecision ? 1.0 : odds::OddsJob::kPrecision / worst;
    // The bar shows the wanted precision as a share of the one reached: a worst half-width four
    // times kPrecision gives 25. The comparison above also keeps a worst of 0 from being divided
    // by.
    barProgress->setValue(progress.precise ? 100 : static_cast<int>(reached * 100));
    lblStatus->setText(
        QStringLiteral("Each row rests on at least %1 battles%2. Losses are in combat units, "
                       "averaged over the pursuit die.")
            .arg(std::max(0L, fewest))
            .arg(progress.precise ? QStringLiteral(", every interval within one point")
                                  : QStringLiteral(" so far")));
}

void OddsWindow::fitColumns() {
    // With a large desktop font the columns outgrow the window: widen it, as far as the screen
    // allows, rather than hide figures behind a scroll bar.
    const int wanted = tblOdds->horizontalHeader()->length() + 2 * tblOdds->frameWidth() +
                       tblOdds->verticalScrollBar()->sizeHint().width();
    const int missing = wanted - tblOdds->width();
    // Returns when the columns already fit, or when there is no screen to measure against.
    if (missing <= 0 || screen() == nullptr) {
        return;
    }
    const QRect room = screen()->availableGeometry();
    // Stops 16 pixels short of the screen's right edge. A window 700 wide at x 1200 that lacks 60,
    // on a screen whose right edge is 1919, grows to 703 and not 760.
    const int width = std::min(this->width() + missing, room.right() - x() - 16);
    // Near the edge the limit can be less than the present width; the window is then left alone,
    // never made narrower.
    if (width > this->width()) {
        resize(width, height());
    }
}

void OddsWindow::hideEvent(QHideEvent* event) {
    // Closed, the window computes nothing; it starts again when it is opened on a battle.
    if (!event->spontaneous()) {
        // A spontaneous hide comes from the window system, as when the window is minimized, and
        // lets the work go on.
        stop();
    }
    QDialog::hideEvent(event);
}
