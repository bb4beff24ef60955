// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/battle_log_tab.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QStandardPaths>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "runtime/text_file.h"
#include "windows/main/battle_log_view.h"
#include "windows/main/file_dialogs.h"
#include "windows/main/log_line_delegate.h"

BattleLogTab::BattleLogTab(const battle::BattleLog& log, BattleLogModel& model, QWidget* parent)
    : QWidget(parent),
      log_(log),
      model_(model),
      lstLog(new BattleLogView(this)),
      cmdCopy(new QPushButton(QStringLiteral("&Copy"), this)),
      cmdSave(new QPushButton(QStringLiteral("&Save..."), this)) {
    setObjectName(QStringLiteral("tabBattleLog"));

    lstLog->setObjectName(QStringLiteral("lstLog"));
    lstLog->setAccessibleName(QStringLiteral("Battle log"));
    lstLog->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // One row, one line of text: every row is as high as the next.
    lstLog->setWordWrap(false);
    lstLog->setTextElideMode(Qt::ElideNone);
    lstLog->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstLog->setItemDelegate(new LogLineDelegate(model_, lstLog));
    lstLog->setModel(&model_);
    lstLog->viewport()->installEventFilter(this);
    lstLog->installEventFilter(this);
    // The newest line stays in view. Scrolling lays the list out again, so it waits until the
    // lines of one event have all arrived.
    connect(&model_, &QAbstractItemModel::rowsInserted, this, [this] {
        if (!scrollPending_) {
            scrollPending_ = true;
            QTimer::singleShot(0, this, [this] {
                scrollPending_ = false;
                showStep();
            });
        }
    });

    // A replay's step draws the rows it changed, and keeps its last line in view.
    connect(&model_, &BattleLogModel::shownChanged, this, [this](int first, int last) {
        // Only the rows that changed: drawing a row's text costs, and most stay as they were.
        const QRect top = lstLog->visualRect(model_.index(first));
        const QRect bottom = lstLog->visualRect(model_.index(last));
        lstLog->viewport()->update(
            QRect(0, top.top(), lstLog->viewport()->width(), bottom.bottom() - top.top() + 1)
                .intersected(lstLog->viewport()->rect()));
        // The step's own lines come into view, the first of them above all; after a click on a
        // line the list stays still, so that the line clicked stays under the pointer.
        if (!holdScroll_) {
            showStep();
        }
    });

    cmdCopy->setObjectName(QStringLiteral("cmdCopy"));
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (QPushButton* button : {cmdCopy, cmdSave}) {
        button->setAutoDefault(false);
        buttons->addWidget(button);
    }
    connect(cmdCopy, &QPushButton::clicked, this, &BattleLogTab::cmdCopy_Click);
    connect(cmdSave, &QPushButton::clicked, this, &BattleLogTab::cmdSave_Click);
    connect(lstLog, &QAbstractItemView::clicked, this, [this](const QModelIndex& row) {
        if (row.isValid() && model_.shown(row.row())) {
            chooseLine(row.row());
        }
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lstLog);
    layout->addLayout(buttons);
}

bool BattleLogTab::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lstLog->viewport() && event->type() == QEvent::Resize) {
        fitRows(false);
    } else if (watched == lstLog && event->type() == QEvent::FontChange) {
        fitRows(true);
    } else if (watched == lstLog && event->type() == QEvent::Show) {
        // A step shown while the tab was hidden: brought into view once the list has its size.
        QTimer::singleShot(0, this, [this] { showStep(); });
    } else if (watched == lstLog && event->type() == QEvent::KeyPress) {
        // Return, Enter or Space on a line does what a click on it does.
        const int key = static_cast<QKeyEvent*>(event)->key();
        const QModelIndex row = lstLog->currentIndex();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) &&
            row.isValid() && model_.shown(row.row())) {
            chooseLine(row.row());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void BattleLogTab::fitRows(bool always) {
    // The room a row's text has: the viewport less the item's own margins on both sides.
    const int margin =
        lstLog->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, lstLog) + 1;
    const int width = lstLog->viewport()->width() - 2 * margin - 2;
    if (width <= 0 || (width == model_.wrapWidth() && !always)) {
        return;
    }
    const QFontMetrics metrics(lstLog->font());
    model_.setWrapping(lstLog->font(), width, 2 * metrics.horizontalAdvance(QLatin1Char('M')));
    showStep();
}

void BattleLogTab::chooseLine(int row) {
    // The list stays still meanwhile: the line chosen stays under the pointer.
    holdScroll_ = true;
    emit lineClicked(model_.lineOf(row));
    holdScroll_ = false;
}

void BattleLogTab::showStep() {
    const int last = model_.lastShownRow();
    if (last < 0) {
        return;
    }
    const int first = std::max(0, model_.firstMarkedRow());
    const QRect seen = lstLog->viewport()->rect();
    // Blank rows in view below the last line shown, with lines above the top to take their
    // place.
    const QModelIndex top = lstLog->indexAt(QPoint(1, seen.top() + 1));
    const QModelIndex bottom = lstLog->indexAt(QPoint(1, seen.bottom() - 1));
    const bool blanks =
        top.isValid() && top.row() > 0 && (!bottom.isValid() || bottom.row() > last);
    if (!blanks && seen.contains(lstLog->visualRect(model_.index(first))) &&
        seen.contains(lstLog->visualRect(model_.index(last)))) {
        return;
    }
    // The last line shown at the bottom, the lines before it above: the blank rows of the lines
    // still to come stay out of view. A step taller than the list shows its first line at the
    // top.
    lstLog->scrollTo(model_.index(last), QAbstractItemView::PositionAtBottom);
    if (model_.firstMarkedRow() >= 0) {
        lstLog->scrollTo(model_.index(model_.firstMarkedRow()), QAbstractItemView::EnsureVisible);
    }
}

QString BattleLogTab::selection() const {
    QModelIndexList rows = lstLog->selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        return QString::fromStdString(log_.text(log_.currentBattle(), log_.count()));
    }
    // Each line once, whole, in the log's order, however many of its rows are selected.
    std::vector<std::size_t> lines;
    for (const QModelIndex& row : rows) {
        lines.push_back(model_.lineOf(row.row()));
    }
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    QString text;
    for (std::size_t line : lines) {
        text += QString::fromStdString(log_.text(line, line + 1));
    }
    return text;
}

void BattleLogTab::cmdCopy_Click() {
    QGuiApplication::clipboard()->setText(selection());
}

QString BattleLogTab::defaultPath() {
    return file_dialogs::defaultPath(
        QStringLiteral("halvory-%1.txt").arg(QDate::currentDate().toString(Qt::ISODate)));
}

std::optional<QString> BattleLogTab::saveTo(const QString& path) const {
    if (const auto failure =
            runtime::saveText(QFile::encodeName(path).toStdString(), log_.text())) {
        return QStringLiteral("The battle log could not be saved to %1: %2.")
            .arg(QDir::toNativeSeparators(path), QString::fromLocal8Bit(failure->c_str()));
    }
    return std::nullopt;
}

std::optional<QString> BattleLogTab::nameTooLong(const QString& path) {
    return file_dialogs::nameTooLong(path);
}

QFileDialog* BattleLogTab::newSaveDialog() {
    return file_dialogs::newSaveDialog(
        this,
        {QStringLiteral("Save Battle Log"), QStringLiteral("dlgSaveLog"),
         QStringLiteral("Text files (*.txt);;All files (*)"), QString()},
        defaultPath());
}

void BattleLogTab::cmdSave_Click() {
    const std::unique_ptr<QFileDialog> dialog(newSaveDialog());
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
        return;
    }
    const QString path = dialog->selectedFiles().first();
    if (const auto failure = saveTo(path)) {
        QMessageBox::warning(this, QStringLiteral("Battle Log"), *failure);
    }
}
