#include "windows/look.h"

#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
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

namespace {

// The face itself where it is installed, else its metric twin. Asking for an installed family
// by name spares the font matcher a search for substitutes at start-up.
QString Face(const QString& face, const QString& twin) {
    return QFontDatabase::hasFamily(face) || !QFontDatabase::hasFamily(twin) ? face : twin;
}

QFont Sized(const QString& family, double points, bool bold) {
    QFont font(family);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

}  // namespace

QFont TimesNewRoman(double points, bool bold) {
    static const QString family =
        Face(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    return Sized(family, points, bold);
}

QFont Arial(double points) {
    static const QString family = Face(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    return Sized(family, points, false);
}

void AsCaption(QLabel* label, Qt::Alignment horizontal) {
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(horizontal | Qt::AlignTop);
}

namespace {

// The XPM sources are C arrays: compiled in, they need no file and no image plugin.
#include "assets/dynamite-16.xpm"
#include "assets/dynamite-32.xpm"
#include "assets/explosion-16.xpm"
#include "assets/explosion-32.xpm"

QIcon FromXpm(const char* const* large, const char* const* small) {
    QIcon icon;
    icon.addPixmap(QPixmap(large));
    icon.addPixmap(QPixmap(small));
    return icon;
}

}  // namespace

QIcon ProgramIcon() {
    return FromXpm(dynamite_32, dynamite_16);
}

QIcon CasualtyIcon() {
    return FromXpm(explosion_32, explosion_16);
}

QPixmap BattlePicture() {
    // The format is named, so no image plugin is asked to look at the file.
    return QPixmap::fromImage(QImage(QStringLiteral(":/assets/winter-officers.png"), "PNG"),
                              Qt::NoFormatConversion);
}

}  // namespace look
