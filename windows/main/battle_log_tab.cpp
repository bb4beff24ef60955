// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/battle_log_tab.h"

#include <QAbstractFileIconProvider>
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

BattleLogModel::BattleLogModel(const battle::BattleLog& log, QObject* parent)
    : QAbstractListModel(parent), log_(log) {
    grew(log.count());
}

int BattleLogModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QString BattleLogModel::lineText(std::size_t line) const {
    const std::string_view text = log_.line(line);
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QVariant BattleLogModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const Row& row = rows_[static_cast<std::size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole:
            return lineText(row.line).mid(row.start, row.length);
        case kLineRole:
            return lineText(row.line);
        case kContinuesRole:
            return row.start > 0;
        default:
            return {};
    }
}

void BattleLogModel::wrap(std::size_t line, std::vector<Row>& rows) const {
    const QString text = lineText(line);
    const auto n = static_cast<qsizetype>(text.size());
    const auto add = [&](qsizetype start, qsizetype length) {
        rows.push_back({static_cast<std::uint32_t>(line), static_cast<std::uint32_t>(start),
                        static_cast<std::uint32_t>(length)});
    };
    if (width_ <= 0 || n == 0) {
        add(0, n);
        return;
    }
    const QFontMetrics metrics(font_);
    // Each character's advance, summed, finds where a row ends; one measure of the row as the
    // text engine lays it out (with its kerning) then confirms it, so a row is never wider than
    // its room.
    const auto advance = [&](QChar c) {
        const ushort code = c.unicode();
        if (code < charWidths_.size()) {
            if (charWidths_[code] < 0) {
                charWidths_[code] = static_cast<short>(metrics.horizontalAdvance(c));
            }
            return static_cast<int>(charWidths_[code]);
        }
        return metrics.horizontalAdvance(c);
    };
    qsizetype start = 0;
    int room = width_;
    while (start < n) {
        qsizetype end = start;
        int used = 0;
        qsizetype blank = -1;
        while (end < n && used + advance(text.at(end)) <= room) {
            used += advance(text.at(end));
            if (text.at(end) == QLatin1Char(' ')) {
                blank = end;
            }
            ++end;
        }
        // Back to the last blank when the row ends inside a word; inside a word only where the
        // word alone is wider than the row.
        if (end < n && text.at(end) != QLatin1Char(' ') && blank > start) {
            end = blank;
        }
        end = std::max(end, start + 1);
        while (end - start > 1 &&
               metrics.horizontalAdvance(QStringView(text).mid(start, end - start).toString()) >
                   room) {
            const qsizetype earlier =
                QStringView(text).mid(start, end - start - 1).lastIndexOf(QLatin1Char(' '));
            end = earlier > 0 ? start + earlier : end - 1;
        }
        add(start, end - start);
        start = end;
        while (start < n && text.at(start) == QLatin1Char(' ')) {
            ++start;
        }
        room = std::max(1, width_ - indent_);
    }
}

void BattleLogModel::grew(std::size_t count) {
    if (count <= lines_) {
        return;
    }
    std::vector<Row> added;
    for (std::size_t line = lines_; line < count; ++line) {
        wrap(line, added);
    }
    lines_ = count;
    beginInsertRows({}, rowCount(), rowCount() + static_cast<int>(added.size()) - 1);
    rows_.insert(rows_.end(), added.begin(), added.end());
    endInsertRows();
}

void BattleLogModel::setWrapping(const QFont& font, int width, int indent) {
    beginResetModel();
    font_ = font;
    width_ = width;
    indent_ = indent;
    charWidths_.fill(-1);
    rows_.clear();
    for (std::size_t line = 0; line < lines_; ++line) {
        wrap(line, rows_);
    }
    endResetModel();
}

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
      lstLog(new QListView(this)),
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
    QIcon icon(const QFileInfo& info) const override {
        return QAbstractFileIconProvider::icon(info.isDir() ? Folder : File);
    }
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
