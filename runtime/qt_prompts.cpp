// SPDX-License-Identifier: GPL-3.0-or-later
#include "runtime/qt_prompts.h"

#include <QApplication>
#include <QInputDialog>
#include <QLayout>
#include <QMessageBox>

namespace runtime {

QString toQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string fromQString(const QString& text) {
    return text.toStdString();
}

QString displayText(const std::string& caption) {
    QString text = toQString(caption);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

QWidget* QtPrompts::owner() const {
    // Over the window the user is working in: the casualties window's question sits on it. A
    // list's popup is no window to stand over.
    QWidget* active = QApplication::activeWindow();
    if (active != nullptr && active->windowType() == Qt::Popup) {
        active = active->parentWidget() != nullptr ? active->parentWidget()->window() : nullptr;
    }
    return active != nullptr ? active : parent_;
}

std::string QtPrompts::InputBox(std::string_view message, std::string_view title,
                                std::string_view defaultReply) {
    // Draw's questions stand over the battle they deal, on every platform: with the main
    // window as their transient parent a compositor opens them over it, not at the screen's
    // corner, whichever window held the keys.
    QInputDialog dialog(parent_ != nullptr ? parent_ : owner());
    dialog.setObjectName(QStringLiteral("InputBox"));
    dialog.setWindowTitle(toQString(title));
    dialog.setLabelText(toQString(message));
    dialog.setTextValue(toQString(defaultReply));
    dialog.setInputMode(QInputDialog::TextInput);
    // A question of one line has nothing to gain from a larger window: fixed at its own size,
    // it gets no resize strip from the window manager under its buttons.
    // (Its size hint lays the dialog out, which gives it its layout.)
    (void)dialog.sizeHint();
    if (QLayout* layout = dialog.layout()) {
        layout->setSizeConstraint(QLayout::SetFixedSize);
    }
    if (dialog.exec() != QDialog::Accepted) {
        return std::string();
    }
    return fromQString(dialog.textValue());
}

int QtPrompts::MsgBox(std::string_view message, int style, std::string_view title) {
    QMessageBox box(owner());
    box.setObjectName(QStringLiteral("MsgBox"));
    box.setWindowTitle(toQString(title));
    box.setText(toQString(message));
    if ((style & vbQuestion) != 0) {
        box.setIcon(QMessageBox::Question);
    }
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes ? vbYes : vbNo;
}

}  // namespace runtime
