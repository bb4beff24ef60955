// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/battle_log_window.h"

#include <QClipboard>
#include <QDate>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

BattleLogModel::BattleLogModel(const runtime::BattleLog& log, QObject* parent)
    : QAbstractListModel(parent), log_(log), rows_(static_cast<int>(log.Count())) {}

int BattleLogModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rows_;
}

QVariant BattleLogModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rows_) {
        return {};
    }
    const std::string_view line = log_.Line(static_cast<std::size_t>(index.row()));
    return QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
}

void BattleLogModel::Grew(std::size_t count) {
    const int rows = static_cast<int>(count);
    if (rows <= rows_) {
        return;
    }
    beginInsertRows({}, rows_, rows - 1);
    rows_ = rows;
    endInsertRows();
}

BattleLogWindow::BattleLogWindow(const runtime::BattleLog& log, BattleLogModel& model,
                                 QWidget* parent)
    : QDialog(parent),
      log_(log),
      lstLog(new QListView(this)),
      cmdCopy(new QPushButton(QStringLiteral("Copy"), this)),
      cmdSave(new QPushButton(QStringLiteral("Save..."), this)) {
    setObjectName(QStringLiteral("fmBattleLog"));
    setWindowTitle(QStringLiteral("Battle Log"));
    setModal(false);
    resize(520, 420);

    lstLog->setObjectName(QStringLiteral("lstLog"));
    lstLog->setAccessibleName(QStringLiteral("Battle log"));
    lstLog->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstLog->setUniformItemSizes(true);
    lstLog->setModel(&model);
    // The newest line stays in view. Scrolling lays the list out again, so it waits until the
    // lines of one event have all arrived.
    connect(&model, &QAbstractItemModel::rowsInserted, this, [this] {
        if (!scrollPending_) {
            scrollPending_ = true;
            QTimer::singleShot(0, this, [this] {
                scrollPending_ = false;
                lstLog->scrollToBottom();
            });
        }
    });
    lstLog->scrollToBottom();

    cmdCopy->setObjectName(QStringLiteral("cmdCopy"));
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    for (QPushButton* button : {cmdCopy, cmdSave}) {
        button->setAutoDefault(false);
        buttons->addButton(button, QDialogButtonBox::ActionRole);
    }
    connect(cmdCopy, &QPushButton::clicked, this, &BattleLogWindow::cmdCopy_Click);
    connect(cmdSave, &QPushButton::clicked, this, &BattleLogWindow::cmdSave_Click);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lstLog);
    layout->addWidget(buttons);
}

QString BattleLogWindow::Selection() const {
    QModelIndexList rows = lstLog->selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        return QString::fromStdString(log_.Text(log_.CurrentBattle(), log_.Count()));
    }
    std::sort(rows.begin(), rows.end(),
              [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    QString text;
    for (const QModelIndex& row : rows) {
        text += row.data().toString();
        text += QLatin1Char('\n');
    }
    return text;
}

void BattleLogWindow::cmdCopy_Click() {
    QGuiApplication::clipboard()->setText(Selection());
}

QString BattleLogWindow::DefaultPath() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty()) {
        folder = QDir::homePath();
    }
    return QDir(folder).filePath(
        QStringLiteral("halvory-%1.txt").arg(QDate::currentDate().toString(Qt::ISODate)));
}

std::optional<QString> BattleLogWindow::SaveTo(const QString& path) const {
    // Written beside the target and moved into place at the end: a failure leaves no part of
    // a file behind, and an older file as it was.
    QSaveFile file(path);
    const std::string text = log_.Text();
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size()) ||
        !file.commit()) {
        return QStringLiteral("The battle log could not be saved to %1: %2.")
            .arg(QDir::toNativeSeparators(path), file.errorString());
    }
    return std::nullopt;
}

void BattleLogWindow::cmdSave_Click() {
    const QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Save Battle Log"), DefaultPath(),
                                     QStringLiteral("Text files (*.txt);;All files (*)"));
    if (path.isEmpty()) {
        return;
    }
    if (const auto failure = SaveTo(path)) {
        QMessageBox::warning(this, QStringLiteral("Battle Log"), *failure);
    }
}
