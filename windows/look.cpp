#include "windows/look.h"

#include <QLabel>
#include <QPalette>
#include <QPushButton>

namespace look {

void Place(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(Px(left), Px(top), Px(width), Px(height));
}

void Paint(QWidget* widget) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Paper());
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void PaintButton(QPushButton* button) {
    QPalette palette = button->palette();
    palette.setColor(QPalette::Button, Paper());
    button->setPalette(palette);
}

QFont TimesNewRoman(double points, bool bold) {
    QFont font(QStringLiteral("Times New Roman"));
    font.setPointSizeF(points);
    font.setBold(bold);
    // Where the Windows face is missing, its metric twin stands in.
    font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")});
    return font;
}

QFont Arial(double points) {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(points);
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    return font;
}

void AsCaption(QLabel* label, Qt::Alignment horizontal) {
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(horizontal | Qt::AlignTop);
}

QIcon ProgramIcon() {
    QIcon icon;
    icon.addFile(QStringLiteral(":/assets/dynamite-32.xpm"), QSize(32, 32));
    icon.addFile(QStringLiteral(":/assets/dynamite-16.xpm"), QSize(16, 16));
    return icon;
}

QIcon CasualtyIcon() {
    QIcon icon;
    icon.addFile(QStringLiteral(":/assets/explosion-32.xpm"), QSize(32, 32));
    icon.addFile(QStringLiteral(":/assets/explosion-16.xpm"), QSize(16, 16));
    return icon;
}

}  // namespace look
