#include "windows/look.h"

#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPolygonF>
#include <QPushButton>
#include <QResource>
#include <QStyleOption>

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

QIcon Style::standardIcon(StandardPixmap icon, const QStyleOption* option,
                          const QWidget* widget) const {
    if (icon != SP_ToolBarHorizontalExtensionButton) {
        return QProxyStyle::standardIcon(icon, option, widget);
    }
    // A double chevron, as the platform's own: ">>".
    QPixmap arrow(16, 16);
    arrow.fill(Qt::transparent);
    QPainter painter(&arrow);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(
        QPen(widget != nullptr ? widget->palette().color(QPalette::ButtonText) : QColor(Qt::black),
             1.5));
    for (int x : {4, 9}) {
        painter.drawPolyline(QPolygonF({QPointF(x, 4), QPointF(x + 4, 8), QPointF(x, 12)}));
    }
    painter.end();
    return QIcon(arrow);
}

void Style::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                          const QWidget* widget) const {
    if (element != PE_FrameGroupBox) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    const QRect frame = option->rect.adjusted(0, 0, -1, -1);
    painter->save();
    painter->setPen(option->palette.color(QPalette::Window).darker(150));
    painter->drawRect(frame.adjusted(0, 0, -1, -1));
    painter->setPen(option->palette.color(QPalette::Window).lighter(130));
    painter->drawRect(frame.adjusted(1, 1, 0, 0));
    painter->restore();
}

QIcon ProgramIcon() {
    return FromXpm(dynamite_32, dynamite_16);
}

QIcon CasualtyIcon() {
    return FromXpm(explosion_32, explosion_16);
}

QPixmap BattlePicture() {
    // Stored as bare rows: read in place, with no image decoder and no plugin to look for one.
    constexpr int kWidth = 296;
    constexpr int kHeight = 213;
    const QResource rows(QStringLiteral(":/assets/winter-officers.rgb"));
    if (!rows.isValid() || rows.size() != kWidth * kHeight * 3) {
        return {};
    }
    const QImage image(rows.data(), kWidth, kHeight, kWidth * 3, QImage::Format_RGB888);
    return QPixmap::fromImage(image);
}

}  // namespace look
