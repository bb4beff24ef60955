// SPDX-License-Identifier: GPL-3.0-or-later
// How the two windows look: twips to pixels, the window colour, the fonts and the icons.
#pragma once

#include <cmath>
#include <cstddef>

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPalette>
#include <QPixmap>
#include <QProxyStyle>
#include <QSize>
#include <QWidget>

class QLabel;
class QPushButton;
class QStyleOptionSlider;

namespace look {

// The windows are laid out in twips; at 15 twips to a device-independent pixel.
constexpr int px(int twips) {
    return (twips + 7) / 15;
}
inline QSize twips(int width, int height) {
    return {px(width), px(height)};
}
void place(QWidget* widget, int left, int top, int width, int height);

// The sizes the board and the Casualties window are shown at, from their design size up.
inline constexpr double kZooms[] = {1.0, 1.25, 1.5, 1.75, 2.0};
// The zoom step nearest `factor`, and the zoom `steps` steps from it, held to the steps there are.
std::size_t zoomStep(double factor);
double zoomStepped(double factor, int steps);
// The zoom a first start takes from the desktop's font of `points`: the board as large, beside
// its text, as at 9 points, where it is at its design size.
double zoomForFont(double points);
// Lays `window` out at `factor` times its design size: its own fixed size, and every widget the
// layout placed in it with its font. The design is taken as the layout left it, at the first
// call; at a factor of 1 every pixel is where the layout puts it.
void zoom(QWidget* window, double factor);
// `pixels` of the design at `factor`.
inline int zoomed(int pixels, double factor) {
    return static_cast<int>(std::lround(pixels * factor));
}

// The warm paper colour of both windows and their labels and frame, and the ink written on it.
// Both are fixed: the desktop's own text colour may be light, and light on paper is unreadable.
inline QColor paper() {
    return {255, 224, 192};
}
inline QColor ink() {
    return {0, 0, 0};
}
// The ink of a control that cannot be used: still readable on paper, but plainly paler.
inline QColor disabledInk() {
    return {102, 90, 78};
}
// Ink on paper for the widget and all it holds, in every state.
void paint(QWidget* widget);
// An option button's indicator as on paper under any palette: light inside, ringed and dotted
// with ink, as the light default draws it.
void paintIndicator(QWidget* option);
// A button drawn in the paper colour, with ink to match.
void paintButton(QPushButton* button);
// The desktop's own pair of colours again, for a control that keeps the desktop's look.
void paintAsDesktop(QWidget* widget);
// Text needs this contrast against its ground to be read with ease.
inline constexpr double kReadableContrast = 4.5;
// The contrast ratio of two colours, 1 to 21; and a colour as it shows over `ground`.
double contrast(const QColor& a, const QColor& b);
QColor over(const QColor& top, const QColor& ground);
// The palette's placeholder text, drawn over its Base, at least that contrast.
void keepPlaceholderReadable(QPalette& palette);

QFont timesNewRoman(double points, bool bold = false);
QFont arial(double points);
// The small sans-serif face the layout was drawn in, used wherever it says "platform default":
// fixed, so that the layout holds whatever font the desktop is set to.
QFont layoutDefault();

// A label as the window run time shows one: top-aligned, wrapping, plain text.
void asCaption(QLabel* label, Qt::Alignment horizontal = Qt::AlignLeft);

// The platform's style, but for the two pieces it would load from image files at start, which
// made Qt try every image plugin: the menu bar's overflow arrow, and the frame, drawn here as the
// etched line of a classic desktop frame with its caption on the line.
class Style : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
    // The focus frame shows from the start, not only once Tab has been pressed: the window's
    // attribute that says a key moved the focus is cleared by every other move.
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    // The frame's caption is drawn as a classic frame draws it: on the top line, inset from the
    // left edge, the line broken behind it.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget = nullptr) const override;

  private:
    // Draws the scroll bar with its groove copied from a picture drawn before, where it can be.
    bool drawKeptGroove(const QStyleOptionSlider& bar, QPainter* painter,
                        const QWidget* widget) const;
};

// Before the application starts: a scale factor below 1 (QT_SCALE_FACTOR) becomes 1. The
// layout's fonts and picture cannot be drawn smaller than their design, and Qt draws them cut
// off or not at all, so the windows keep their design size instead.
void keepDesignScale();

// Both window icons at 16, 32, 48 and 64 pixels.
QIcon programIcon();
QIcon casualtyIcon();
// The winter scene of the main window, 296 x 213 in layout pixels at the design size, `zoom`
// times that otherwise, with the pixels of a screen of the given density: drawn from the
// picture of twice as many pixels each way wherever the two together ask for more than one.
QPixmap battlePicture(qreal devicePixelRatio = 1.0, double zoom = 1.0);

}  // namespace look
