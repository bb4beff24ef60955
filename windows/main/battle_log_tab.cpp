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
#include <QListView>
#include <QMessageBox>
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

namespace {

// Sets a row that continues a line in by the hanging indent.
class HangingIndent : public QStyledItemDelegate {
  public:
    HangingIndent(const BattleLogModel& model, QObject* parent)
        : QStyledItemDelegate(parent), model_(model) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        if (index.data(BattleLogModel::kContinuesRole).toBool()) {
            QStyleOptionViewItem shifted(option);
            shifted.rect.adjust(model_.indent(), 0, 0, 0);
            QStyledItemDelegate::paint(painter, shifted, index);
            return;
        }
        QStyledItemDelegate::paint(painter, option, index);
    }

  private:
    const BattleLogModel& model_;
};

}  // namespace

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
    lstLog->setUniformItemSizes(true);
    lstLog->setWordWrap(false);
    lstLog->setTextElideMode(Qt::ElideNone);
    lstLog->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lstLog->setItemDelegate(new HangingIndent(model_, lstLog));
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
                lstLog->scrollToBottom();
            });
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
    connect(lstLog, &QListView::clicked, this, [this](const QModelIndex& row) {
        if (row.isValid()) {
            emit lineClicked(model_.lineOf(row.row()));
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
    lstLog->scrollToBottom();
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
    // A fresh account may have no documents folder yet: then the home folder, never wherever the
    // program happened to be started.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        folder = QDir::homePath();
    }
    return QDir(folder).filePath(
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

namespace {

// Names each entry's type from its name alone. The stock provider asks the MIME database, which
// reads the file: an entry such as /proc/kmsg never answers, and the dialog would hang with it.
class NameOnlyIcons : public QAbstractFileIconProvider {
  public:
    // The style's own pictures of a folder and a file, which every style draws: the stock
    // provider's come from an icon theme, and without one the dialog scales empty pixmaps.
    QIcon icon(IconType type) const override {
        return QApplication::style()->standardIcon(type == Folder ? QStyle::SP_DirIcon
                                                                  : QStyle::SP_FileIcon);
    }
    QIcon icon(const QFileInfo& info) const override { return icon(info.isDir() ? Folder : File); }
    QString type(const QFileInfo& info) const override {
        if (info.isDir()) {
            return QStringLiteral("Folder");
        }
        const QString suffix = info.suffix();
        return suffix.isEmpty() ? QStringLiteral("File")
                                : QStringLiteral("%1 File").arg(suffix.toUpper());
    }
};

// The save dialog, which says when a name is longer than the file system takes; Qt's own would
// only stay open without a word.
class SaveDialog : public QFileDialog {
  public:
    explicit SaveDialog(QWidget* parent)
        : QFileDialog(parent, QStringLiteral("Save Battle Log"), BattleLogTab::defaultPath(),
                      QStringLiteral("Text files (*.txt);;All files (*)")) {
        setObjectName(QStringLiteral("dlgSaveLog"));
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
        // Qt's own dialog everywhere, so that the two mends above always hold.
        setOption(QFileDialog::DontUseNativeDialog);
        setIconProvider(&icons_);
    }

    void accept() override {
        const QStringList chosen = selectedFiles();
        if (!chosen.isEmpty()) {
            if (const auto tooLong = BattleLogTab::nameTooLong(chosen.first())) {
                QMessageBox::warning(this, QStringLiteral("Save Battle Log"), *tooLong);
                return;
            }
        }
        QFileDialog::accept();
    }

  private:
    NameOnlyIcons icons_;
};

}  // namespace

std::optional<QString> BattleLogTab::nameTooLong(const QString& path) {
    const QFileInfo info(path);
    const long longest = runtime::longestName(QFile::encodeName(info.absolutePath()).toStdString());
    const qsizetype bytes = QFile::encodeName(info.fileName()).size();
    if (longest > 0 && bytes > longest) {
        return QStringLiteral("The name %1 is %2 bytes long; this folder takes names of up to %3.")
            .arg(info.fileName().left(40) + QStringLiteral("..."))
            .arg(bytes)
            .arg(longest);
    }
    return std::nullopt;
}

QFileDialog* BattleLogTab::newSaveDialog() {
    return new SaveDialog(this);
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
