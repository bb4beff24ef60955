// How the two windows look: twips to pixels, the window colour, the fonts and the icons.
#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QProxyStyle>
#include <QSize>
#include <QWidget>

class QLabel;
class QPushButton;

namespace look {

// The windows are laid out in twips; at 15 twips to a device-independent pixel.
constexpr int Px(int twips) {
    return (twips + 7) / 15;
}
inline QSize Twips(int width, int height) {
    return {Px(width), Px(height)};
}
void Place(QWidget* widget, int left, int top, int width, int height);

// The warm paper colour of both windows and their labels and frame.
inline QColor Paper() {
    return {255, 224, 192};
}
void Paint(QWidget* widget);
void PaintButton(QPushButton* button);

QFont TimesNewRoman(double points, bool bold = false);
QFont Arial(double points);

// A label as the window run time shows one: top-aligned, wrapping, plain text.
void AsCaption(QLabel* label, Qt::Alignment horizontal = Qt::AlignLeft);

// The platform's style, but for the two pieces it would load from image files at start, which
// made Qt try every image plugin: the menu bar's overflow arrow, and the frame's border, drawn
// here as the etched line of a classic desktop frame.
class Style : public QProxyStyle {
  public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

QIcon ProgramIcon();
QIcon CasualtyIcon();
// The winter scene of the main window, 296 x 213.
QPixmap BattlePicture();

}  // namespace look
