// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/file_dialogs.h"

#include <QAbstractFileIconProvider>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QStandardPaths>
#include <QStyle>

#include "runtime/text_file.h"

namespace file_dialogs {

QString defaultFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        folder = QDir::homePath();
    }
    return folder;
}

QString defaultPath(const QString& name) {
    return QDir(defaultFolder()).filePath(name);
}

std::optional<QString> nameTooLong(const QString& path) {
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

class Dialog : public QFileDialog {
  public:
    Dialog(QWidget* parent, const Kind& kind, const QString& where, bool save)
        : QFileDialog(parent, kind.title, where, kind.filter), title_(kind.title), save_(save) {
        setObjectName(kind.objectName);
        setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        if (!kind.suffix.isEmpty()) {
            setDefaultSuffix(kind.suffix);
        }
        // Qt's own dialog everywhere, so that the mends above always hold.
        setOption(QFileDialog::DontUseNativeDialog);
        setIconProvider(&icons_);
        // The window manager's own border resizes the dialog: Qt's grip in the corner would
        // draw a second strip of ridges under the buttons.
        setSizeGripEnabled(false);
    }

    // A save says when a name is longer than the file system takes; Qt's own dialog would only
    // stay open without a word.
    void accept() override {
        const QStringList files = selectedFiles();
        if (save_ && !files.isEmpty()) {
            if (const auto tooLong = nameTooLong(files.first())) {
                QMessageBox::warning(this, title_, *tooLong);
                return;
            }
        }
        QFileDialog::accept();
    }

  private:
    NameOnlyIcons icons_;
    QString title_;
    bool save_;
};

}  // namespace

QFileDialog* newSaveDialog(QWidget* parent, const Kind& kind, const QString& path) {
    return new Dialog(parent, kind, path, true);
}

QFileDialog* newOpenDialog(QWidget* parent, const Kind& kind, const QString& folder) {
    return new Dialog(parent, kind, folder, false);
}

std::optional<QString> chosen(QFileDialog& dialog) {
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

}  // namespace file_dialogs
