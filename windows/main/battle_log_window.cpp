// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/battle_log_window.h"

#include <QAbstractFileIconProvider>
#include <QClipboard>
#include <QDate>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "runtime/text_file.h"

// Shows the stored battle log in a window and lets the user copy or save it. The model reads lines
// from the log on demand but keeps its own row count, raised by grew(), so the view sees only rows
// it has been told of. Inserted rows set off one delayed scroll to the bottom. Copying takes the
// selected rows or, with none selected, text straight from the log; saving writes the log itself,
// after a dialog has turned away names too long for their folder. The log is held by reference and
// must outlive both the model and the window.
BattleLogModel::BattleLogModel(const battle::BattleLog& log, QObject* parent)
    : QAbstractListModel(parent), log_(log), rows_(static_cast<int>(log.count())) {}

int BattleLogModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is itself a row, and rows of a flat list have no children.
    return parent.isValid() ? 0 : rows_;
}

QVariant BattleLogModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() || index.row() >= rows_) {
        return {};
    }
    const std::string_view line = log_.line(static_cast<std::size_t>(index.row()));
    // The length is passed because a string_view need not end in a null byte.
    return QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
}

// Takes the new total, not the number added: with 10 rows and a count of 13, rows 10 to 12 are
// announced. A repeated or smaller count changes nothing. The row count must change between the
// begin and end calls, as Qt's views expect the old count before and the new one after.
void BattleLogModel::grew(std::size_t count) {
    const int rows = static_cast<int>(count);
    if (rows <= rows_) {
        return;
    }
    beginInsertRows({}, rows_, rows - 1);
    rows_ = rows;
    endInsertRows();
}

BattleLogWindow::BattleLogWindow(const battle::BattleLog& log, BattleLogModel& model,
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
    // The view measures one row and uses its size for the rest, which holds only while each row
    // has the same height.
    lstLog->setUniformItemSizes(true);
    lstLog->setModel(&model);
    // The newest line stays in view. Scrolling lays the list out again, so it waits until the
    // lines of one event have all arrived.
    connect(&model, &QAbstractItemModel::rowsInserted, this, [this] {
        // A burst of 50 inserted rows starts one timer, not 50: the flag stays set until control
        // is back in the event loop. It is cleared before the scroll, so later rows can start
        // another.
        if (!scrollPending_) {
            scrollPending_ = true;
            QTimer::singleShot(0, this, [this] {
                scrollPending_ = false;
                lstLog->scrollToBottom();
            });
        }
    });
    // Lines already in the log when the window is built raise no rowsInserted, so they need a
    // scroll of their own.
    lstLog->scrollToBottom();

    cmdCopy->setObjectName(QStringLiteral("cmdCopy"));
    cmdSave->setObjectName(QStringLiteral("cmdSave"));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    for (QPushButton* button : {cmdCopy, cmdSave}) {
        // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press
        // Copy or Save.
        button->setAutoDefault(false);
        buttons->addButton(button, QDialogButtonBox::ActionRole);
    }
    connect(cmdCopy, &QPushButton::clicked, this, &BattleLogWindow::cmdCopy_Click);
    connect(cmdSave, &QPushButton::clicked, this, &BattleLogWindow::cmdSave_Click);
    // Close only hides the window, so it can be shown again with its list intact.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lstLog);
    layout->addWidget(buttons);
}

QString BattleLogWindow::selection() const {
    QModelIndexList rows = lstLog->selectionModel()->selectedRows();
    if (rows.isEmpty()) {
        return QString::fromStdString(log_.Text(log_.currentBattle(), log_.count()));
    }
    // selectedRows() promises no order: rows picked as 7, 2, 5 must be copied as 2, 5, 7.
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
    QGuiApplication::clipboard()->setText(selection());
}

QString BattleLogWindow::defaultPath() {
    // A fresh account may have no documents folder yet: then the home folder, never wherever the
    // program happened to be started.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        folder = QDir::homePath();
    }
    // The name changes only with the day, so a second save on one day is offered the same file.
    return QDir(folder).filePath(
        QStringLiteral("halvory-%1.txt").arg(QDate::currentDate().toString(Qt::ISODate)));
}

std::optional<QString> BattleLogWindow::saveTo(const QString& path) const {
    if (const auto failure =
            runtime::saveText(QFile::encodeName(path).toStdString(), log_.Text())) {
        // Both values go into one arg() call, so a path that itself contains %2 is not filled in a
        // second time.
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
    QIcon icon(const QFileInfo& info) const override {
        // Only the choice between folder and file reaches the base class, so it has no file to
        // inspect.
        return QAbstractFileIconProvider::icon(info.isDir() ? Folder : File);
    }
    QString type(const QFileInfo& info) const override {
        if (info.isDir()) {
            return QStringLiteral("Folder");
        }
        // The suffix is what follows the last dot: "a.tar.gz" gives "GZ File", and "README" plain
        // "File".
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
        : QFileDialog(parent, QStringLiteral("Save Battle Log"), BattleLogWindow::defaultPath(),
                      QStringLiteral("Text files (*.txt);;All files (*)")) {
        setObjectName(QStringLiteral("dlgSaveLog"));
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
        // Qt's own dialog everywhere, so that the two mends above always hold.
        setOption(QFileDialog::DontUseNativeDialog);
        // The dialog does not take ownership of the provider, so it is kept as a member.
        setIconProvider(&icons_);
    }

    void accept() override {
        const QStringList chosen = selectedFiles();
        if (!chosen.isEmpty()) {
            if (const auto tooLong = BattleLogWindow::nameTooLong(chosen.first())) {
                QMessageBox::warning(this, QStringLiteral("Save Battle Log"), *tooLong);
                // Returning without the base call leaves the dialog open, with the name still
                // there to be shortened.
                return;
            }
        }
        QFileDialog::accept();
    }

  private:
    NameOnlyIcons icons_;
};

}  // namespace

// Counts encoded bytes, not characters: in UTF-8, 130 letters é make 260 bytes and break a limit
// of 255. A name exactly at the limit passes, and so does any name when longestName() gives zero
// or less.
std::optional<QString> BattleLogWindow::nameTooLong(const QString& path) {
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

QFileDialog* BattleLogWindow::newSaveDialog() {
    return new SaveDialog(this);
}

void BattleLogWindow::cmdSave_Click() {
    // The dialog also has this window as parent, but deleting it here keeps used dialogs from
    // piling up until the window goes.
    const std::unique_ptr<QFileDialog> dialog(newSaveDialog());
    if (dialog->exec() != QDialog::Accepted || dialog->selectedFiles().isEmpty()) {
        return;
    }
    const QString path = dialog->selectedFiles().first();
    if (const auto failure = saveTo(path)) {
        QMessageBox::warning(this, QStringLiteral("Battle Log"), *failure);
    }
}
