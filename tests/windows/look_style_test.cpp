// SPDX-License-Identifier: GPL-3.0-or-later
// The program's style draws a scroll bar's groove from a picture it keeps: what it draws is what
// the platform's style draws, pixel for pixel, whatever the bar's palette, state or position.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QProxyStyle>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <memory>

#include "windows/look.h"

namespace windows::testing {
namespace {

struct Bar {
    const char* name;
    Qt::Orientation orientation;
    QSize size;
    bool dark;
    bool enabled;
    int value;  // of 0 to 200000
};

// The bars of one size are drawn in turn, so a picture kept for one would show in the next
// where the style kept it for the wrong palette or state.
const Bar kBars[] = {
    {"the Battle Log's bar, light, at the top", Qt::Vertical, {14, 360}, false, true, 0},
    {"the same bar, dark", Qt::Vertical, {14, 360}, true, true, 0},
    {"the same bar, dark, in the middle", Qt::Vertical, {14, 360}, true, true, 100000},
    {"the same bar, dark, at the bottom", Qt::Vertical, {14, 360}, true, true, 200000},
    {"the same bar, light, disabled", Qt::Vertical, {14, 360}, false, false, 50000},
    {"a longer bar, light", Qt::Vertical, {14, 900}, false, true, 150000},
    {"a horizontal bar, dark", Qt::Horizontal, {400, 14}, true, true, 20000},
};

QPalette darkPalette() {
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(0x2d, 0x2d, 0x2d));
    dark.setColor(QPalette::Button, QColor(0x35, 0x35, 0x35));
    dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    dark.setColor(QPalette::Base, QColor(0x1e, 0x1e, 0x1e));
    dark.setColor(QPalette::Highlight, QColor(0x3d, 0x7a, 0xd6));
    return dark;
}

// The platform's style with a scroll bar's groove that draws nothing: what is under it shows.
class HollowGroove : public QProxyStyle {
  public:
    HollowGroove() : QProxyStyle(QApplication::style()->name()) {}
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget) const override {
        if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
            control == CC_ScrollBar && bar != nullptr) {
            QStyleOptionSlider rest(*bar);
            rest.subControls &= ~SC_ScrollBarGroove;
            QProxyStyle::drawComplexControl(control, &rest, painter, widget);
            return;
        }
        QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
};

// The bar drawn over `under`. Where `opaque` is asked for, the bar is drawn bare, without the
// window's background under it, and `opaque` is what the bar says of itself after.
QImage drawn(const Bar& bar, QStyle* style, QColor under = Qt::magenta, bool* opaque = nullptr) {
    QScrollBar widget(bar.orientation);
    if (style != nullptr) {
        widget.setStyle(style);
    }
    if (bar.dark) {
        widget.setPalette(darkPalette());
    }
    widget.setEnabled(bar.enabled);
    widget.setRange(0, 200000);
    widget.setValue(bar.value);
    widget.resize(bar.size);
    QImage image(bar.size, QImage::Format_RGB32);
    image.fill(under);
    if (opaque != nullptr) {
        widget.render(&image, {}, {}, QWidget::DrawChildren);
        *opaque = widget.testAttribute(Qt::WA_OpaquePaintEvent);
    } else {
        widget.render(&image);
    }
    return image;
}

TEST(ScrollBar, TheProgramsStyleDrawsWhatThePlatformsStyleDraws) {
    const auto* program = qobject_cast<QProxyStyle*>(QApplication::style());
    ASSERT_NE(program, nullptr);
    const QString base = program->baseStyle()->name();
    const std::unique_ptr<QStyle> platform(QStyleFactory::create(base));
    ASSERT_NE(platform, nullptr) << base.toStdString();
    for (int pass = 0; pass < 2; ++pass) {
        for (const Bar& bar : kBars) {
            const QImage expected = drawn(bar, platform.get());
            const QImage shown = drawn(bar, nullptr);
            EXPECT_EQ(shown, expected) << bar.name << (pass == 0 ? "" : ", drawn again");
        }
    }
}

// A bar that draws every pixel it has says so, and what lies under it is not drawn again when it
// moves; a bar that lets anything under it show does not.
TEST(ScrollBar, SaysItIsOpaqueWhereItDrawsEveryPixel) {
    const auto* program = qobject_cast<QProxyStyle*>(QApplication::style());
    ASSERT_NE(program, nullptr);
    const QString base = program->baseStyle()->name();
    const std::unique_ptr<QStyle> platform(QStyleFactory::create(base));
    // The program's style over a platform's style whose groove draws nothing.
    const std::unique_ptr<QStyle> hollowPlatform(new HollowGroove);
    const std::unique_ptr<QStyle> hollowProgram(new look::Style(new HollowGroove));
    for (bool hollow : {false, true}) {
        QStyle* const under = hollow ? hollowPlatform.get() : platform.get();
        QStyle* const over = hollow ? hollowProgram.get() : nullptr;
        for (const Bar& bar : kBars) {
            // Drawn by the style under the program's over two colours, an opaque bar shows
            // neither.
            bool ignored = false;
            const QImage overMagenta = drawn(bar, under, Qt::magenta, &ignored);
            const bool covers = overMagenta == drawn(bar, under, Qt::green, &ignored);
            EXPECT_EQ(covers, !hollow) << bar.name;
            bool said = !covers;
            EXPECT_EQ(drawn(bar, over, Qt::magenta, &said), overMagenta)
                << bar.name << (hollow ? ", hollow" : "");
            EXPECT_EQ(said, covers) << bar.name << (hollow ? ", hollow" : "");
        }
    }
}

}  // namespace
}  // namespace windows::testing
