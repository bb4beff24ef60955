// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/look.h"

#include <algorithm>
#include <iterator>

#include <QApplication>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPixmapCache>
#include <QPolygonF>
#include <QPushButton>
#include <QRegion>
#include <QResource>
#include <QStyleOption>

namespace look {

namespace {

// What the layout gave a widget, kept on it for the zoom.
const char* const kPlaced = "halvoryPlaced";
// The geometry before the first zoom, relative to the parent, and the font size then, with 0 for a
// widget that had no font of its own.
const char* const kDesignRect = "halvoryDesignRect";
const char* const kDesignPoints = "halvoryDesignPoints";

}  // namespace

// Takes twips and leaves a mark on the widget; zoom passes over children without it, such as the
// inner parts of a combo box.
void place(QWidget* widget, int left, int top, int width, int height) {
    widget->setGeometry(px(left), px(top), px(width), px(height));
    widget->setProperty(kPlaced, true);
}

// Sizes are worked out from the stored design, not from the current geometry, so rounding never
// adds up: a button 105 pixels wide becomes 131 at 1.25 and is 105 again at 1.
void zoom(QWidget* window, double factor) {
    QList<QWidget*> placed{window};
    // The search goes down through all levels, so options inside a frame are found too. Their
    // positions count from the frame, which grows by the same factor.
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (child->property(kPlaced).toBool()) {
            placed << child;
        }
    }
    for (QWidget* widget : placed) {
        // Must come before the first resizing below, or a zoomed size would be kept as the design.
        if (!widget->property(kDesignRect).isValid()) {
            widget->setProperty(kDesignRect, widget->geometry());
            widget->setProperty(kDesignPoints, widget->testAttribute(Qt::WA_SetFont)
                                                   ? widget->font().pointSizeF()
                                                   : 0.0);
        }
        const QRect design = widget->property(kDesignRect).toRect();
        if (widget == window) {
            // The window has a fixed size, which would hold back a plain resize; its position is
            // left alone.
            widget->setFixedSize(zoomed(design.width(), factor), zoomed(design.height(), factor));
        } else {
            widget->setGeometry(zoomed(design.x(), factor), zoomed(design.y(), factor),
                                zoomed(design.width(), factor), zoomed(design.height(), factor));
        }
        // A widget with 0 here has no size of its own to scale. A font set in pixels reports -1
        // and is passed over as well.
        if (const double points = widget->property(kDesignPoints).toDouble(); points > 0) {
            QFont font = widget->font();
            font.setPointSizeF(points * factor);
            widget->setFont(font);
        }
    }
}

// The palette passes to child widgets that set no colours of their own. The fill is asked for
// because a child widget does not paint its background by itself.
void paint(QWidget* widget) {
    QPalette palette = widget->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, paper());
        palette.setColor(group, QPalette::WindowText,
                         group == QPalette::Disabled ? disabledInk() : ink());
    }
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void paintIndicator(QWidget* option) {
    QPalette palette = option->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        const bool disabled = group == QPalette::Disabled;
        palette.setColor(group, QPalette::Base, disabled ? paper() : QColor(255, 255, 255));
        palette.setColor(group, QPalette::Text, disabled ? disabledInk() : ink());
        palette.setColor(group, QPalette::Window, paper());
        palette.setColor(group, QPalette::WindowText, disabled ? disabledInk() : ink());
    }
    option->setPalette(palette);
}

void paintButton(QPushButton* button) {
    QPalette palette = button->palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Button, paper());
        palette.setColor(group, QPalette::ButtonText,
                         group == QPalette::Disabled ? disabledInk() : ink());
    }
    button->setPalette(palette);
}

double contrast(const QColor& a, const QColor& b) {
    const auto luminance = [](const QColor& colour) {
        const auto channel = [](double c) {
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
               0.0722 * channel(colour.blueF());
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor over(const QColor& top, const QColor& ground) {
    const double a = top.alphaF();
    return QColor::fromRgbF(static_cast<float>(top.redF() * a + ground.redF() * (1 - a)),
                            static_cast<float>(top.greenF() * a + ground.greenF() * (1 - a)),
                            static_cast<float>(top.blueF() * a + ground.blueF() * (1 - a)));
}

void keepPlaceholderReadable(QPalette& palette) {
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        const QColor ground = palette.color(group, QPalette::Base);
        const QColor text = over(palette.color(group, QPalette::Text), ground);
        QColor shown = over(palette.color(group, QPalette::PlaceholderText), ground);
        // A desktop's placeholder is often its text, half seen through: stepped toward the
        // text until it reads as text must, and no further.
        for (int step = 1; step <= 10 && contrast(shown, ground) < kReadableContrast; ++step) {
            const float t = static_cast<float>(step) / 10.0f;
            shown = QColor::fromRgbF(shown.redF() + (text.redF() - shown.redF()) * t,
                                     shown.greenF() + (text.greenF() - shown.greenF()) * t,
                                     shown.blueF() + (text.blueF() - shown.blueF()) * t);
        }
        palette.setColor(group, QPalette::PlaceholderText, shown);
    }
}

void paintAsDesktop(QWidget* widget) {
    QPalette desktop = QApplication::palette(widget);
    keepPlaceholderReadable(desktop);
    widget->setPalette(desktop);
    widget->setAutoFillBackground(false);
}

namespace {

// The face itself where it is installed, else its metric twin. Asking for an installed family
// by name spares the font matcher a search for substitutes at start-up. The installed families
// are read once, for all the faces.
QString face(const QString& face, const QString& twin) {
    // Qt's font database needs the application object, so the first font may be asked for only
    // after that exists.
    static const QStringList installed = QFontDatabase::families();
    // The twin is taken in one case: it is installed and the face is not. With neither installed
    // the face's name stands, and Qt picks a substitute.
    return installed.contains(face) || !installed.contains(twin) ? face : twin;
}

// Every attribute set, so nothing of the desktop's font (its weight, its slant) comes through.
QFont sized(const QString& family, double points, bool bold) {
    QFont font(family);
    font.setPointSizeF(points);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    font.setStretch(QFont::Unstretched);
    return font;
}

}  // namespace

QFont timesNewRoman(double points, bool bold) {
    static const QString family =
        face(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
    return sized(family, points, bold);
}

QFont arial(double points) {
    static const QString family = face(QStringLiteral("Arial"), QStringLiteral("Liberation Sans"));
    return sized(family, points, false);
}

QFont layoutDefault() {
    return arial(8);
}

// `horizontal` should hold just a horizontal flag, since the top alignment is added to it.
void asCaption(QLabel* label, Qt::Alignment horizontal) {
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(horizontal | Qt::AlignTop);
}

namespace {

// Bare rows built in as a resource, read in place with no decoder and no plugin.
QImage rows(const QString& name, int width, int height, QImage::Format format, int bytes) {
    const QResource rows(name);
    // The size must match exactly, 16 x 16 x 4 = 1024 bytes for the smallest icon, since QImage
    // reads the rows without a check of its own. This also turns away a compressed resource. The
    // product is taken in 64 bits, and the caller gets a null image on failure.
    if (!rows.isValid() || rows.size() != static_cast<qint64>(width) * height * bytes) {
        return {};
    }
    // QImage does not copy these bytes; they are part of the program and outlive it. The row
    // length is given because QImage would otherwise expect rows padded to a multiple of four
    // bytes.
    return QImage(rows.data(), width, height, static_cast<qsizetype>(width) * bytes, format);
}

QIcon icon(const QString& drawing) {
    QIcon icon;
    for (int size : {16, 32, 48, 64}) {
        const QImage image = rows(QStringLiteral(":/assets/%1-%2.rgba").arg(drawing).arg(size),
                                  size, size, QImage::Format_RGBA8888, 4);
        // A size that could not be read is left out, and QIcon makes do with the others.
        if (!image.isNull()) {
            icon.addPixmap(QPixmap::fromImage(image));
        }
    }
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
    // A new pixmap holds undefined pixels until it is filled.
    arrow.fill(Qt::transparent);
    QPainter painter(&arrow);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(
        QPen(widget != nullptr ? widget->palette().color(QPalette::ButtonText) : QColor(Qt::black),
             1.5));
    // The strokes run from x = 4 to 8 and from 9 to 13, inside the 16 pixels.
    for (int x : {4, 9}) {
        painter.drawPolyline(QPolygonF({QPointF(x, 4), QPointF(x + 4, 8), QPointF(x, 12)}));
    }
    painter.end();
    return QIcon(arrow);
}

void Style::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                          const QWidget* widget) const {
    if (const auto* focus = qstyleoption_cast<const QStyleOptionFocusRect*>(option);
        element == PE_FrameFocusRect && focus != nullptr) {
        // The option is const, so the flag is set on a copy.
        QStyleOptionFocusRect shown = *focus;
        shown.state |= State_KeyboardFocusChange;
        QProxyStyle::drawPrimitive(element, &shown, painter, widget);
        return;
    }
    if (element != PE_FrameGroupBox) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size, hence the trim.
    const QRect frame = option->rect.adjusted(0, 0, -1, -1);
    painter->save();
    painter->setPen(option->palette.color(QPalette::Window).darker(150));
    // For a box 100 pixels wide the dark outline covers columns 0 to 98 and the light one 1 to 99.
    // The light one is drawn last and lies over the dark where they meet, which gives the etched
    // look.
    painter->drawRect(frame.adjusted(0, 0, -1, -1));
    painter->setPen(option->palette.color(QPalette::Window).lighter(130));
    painter->drawRect(frame.adjusted(1, 1, 0, 0));
    painter->restore();
}

QIcon programIcon() {
    return icon(QStringLiteral("dynamite"));
}

QIcon casualtyIcon() {
    return icon(QStringLiteral("explosion"));
}

QPixmap battlePicture(qreal devicePixelRatio, double zoom) {
    constexpr int kWidth = 296;
    constexpr int kHeight = 213;
    const qreal wanted = devicePixelRatio * zoom;
    // At zoom 1.25 on a plain screen 1.25 pixels are wanted for one of the design, so the double
    // picture is used and scaled down rather than the single one up.
    const int scale = wanted > 1.0 ? 2 : 1;
    const QImage image = rows(scale == 2 ? QStringLiteral(":/assets/winter-officers@2x.rgb")
                                         : QStringLiteral(":/assets/winter-officers.rgb"),
                              kWidth * scale, kHeight * scale, QImage::Format_RGB888, 3);
    if (zoom == 1.0 || wanted == scale) {
        // The picture's own pixels, unscaled: at the design size, or twice it on a plain screen.
        QPixmap picture = QPixmap::fromImage(image);
        // The ratio sets the size on the board: at zoom 2 on a plain screen it is 2 / 2 = 1, so
        // 592 pixels show 592 wide; at zoom 1 and density 1.5 it is 2, and they show 296 wide.
        picture.setDevicePixelRatio(scale / zoom);
        return picture;
    }
    // At zoom 1.5 this is 444 x 320, as 319.5 rounds up. A screen of density 2 gets 888 x 640
    // pixels, and the ratio set below brings them back to 444 x 320, from which
    // BattleBoard::showPicture sizes its box.
    const QSize shown(zoomed(kWidth, zoom), zoomed(kHeight, zoom));
    QPixmap picture = QPixmap::fromImage(
        image.scaled(shown * devicePixelRatio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    picture.setDevicePixelRatio(devicePixelRatio);
    return picture;
}

namespace {

// Where the frame's caption goes: on the top line, inset as a classic frame insets it.
constexpr int kCaptionInset = 7;

}  // namespace

QRect Style::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                            SubControl subControl, const QWidget* widget) const {
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    // A group box with a check box keeps the platform's geometry; drawComplexControl makes the
    // same test, so the two agree.
    if (control != CC_GroupBox || box == nullptr || (box->subControls & SC_GroupBoxCheckBox)) {
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    }
    const QFontMetrics& metrics = box->fontMetrics;
    const int captionHeight = box->text.isEmpty() ? 0 : metrics.height();
    const QRect& all = box->rect;
    switch (subControl) {
        case SC_GroupBoxLabel:
            return {all.left() + kCaptionInset + 2, all.top(),
                    metrics.horizontalAdvance(box->text) + 2, captionHeight};
        case SC_GroupBoxFrame:
            // Half the caption's height down: with a caption 14 pixels high the line starts at 7
            // and runs behind the middle of the text. Without a caption the frame fills the box.
            return all.adjusted(0, captionHeight / 2, 0, 0);
        case SC_GroupBoxContents:
            // Clear of the two-pixel etched line at the sides and bottom, and below the caption.
            return all.adjusted(2, captionHeight, -2, -2);
        default:
            return QProxyStyle::subControlRect(control, option, subControl, widget);
    }
}

// A scroll bar's groove, drawn by the platform's style into a picture once for each size,
// palette and state, then copied. The common style draws it with a gradient and translucent
// lines the bar's whole length; Qt's raster engine splits every such fill over its pool of
// threads, and waking them cost more than the rest of the bar: a step of the replay moves the
// Battle Log's bar, and drawing its groove anew took a fifth of the step.
bool Style::drawKeptGroove(const QStyleOptionSlider& bar, QPainter* painter,
                           const QWidget* widget) const {
    if (!(bar.subControls & SC_ScrollBarGroove) || bar.rect.isEmpty() ||
        painter->deviceTransform().type() > QTransform::TxTranslate ||
        proxy()->styleHint(SH_ScrollBar_Transient, &bar, widget)) {
        return false;
    }
    const qreal density = painter->device()->devicePixelRatio();
    // Of this style's own platform style: another draws another groove.
    const QString key = QStringLiteral("halvory-groove-%1-%2x%3-%4-%5-%6-%7")
                            .arg(reinterpret_cast<quintptr>(baseStyle()))
                            .arg(bar.rect.width())
                            .arg(bar.rect.height())
                            .arg(density)
                            .arg(bar.palette.cacheKey())
                            .arg(static_cast<uint>(bar.state))
                            .arg(static_cast<uint>(bar.activeSubControls));
    QPixmap groove;
    if (!QPixmapCache::find(key, &groove)) {
        groove = QPixmap((QSizeF(bar.rect.size()) * density).toSize());
        groove.setDevicePixelRatio(density);
        groove.fill(Qt::transparent);
        QPainter drawing(&groove);
        QStyleOptionSlider alone(bar);
        alone.rect.moveTo(0, 0);
        alone.subControls = SC_ScrollBarGroove;
        QProxyStyle::drawComplexControl(CC_ScrollBar, &alone, &drawing, widget);
        drawing.end();
        // A groove with no pixel the least transparent is kept as an opaque picture, which says
        // so to whoever finds it.
        const QImage pixels = groove.toImage();
        bool opaque = pixels.hasAlphaChannel();
        for (int y = 0; opaque && y < pixels.height(); ++y) {
            const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
            opaque = std::all_of(row, row + pixels.width(),
                                 [](QRgb pixel) { return qAlpha(pixel) == 255; });
        }
        if (opaque) {
            groove = QPixmap::fromImage(pixels.convertToFormat(QImage::Format_RGB32));
        }
        QPixmapCache::insert(key, groove);
    }
    // A bar its groove covers whole draws every pixel it has: the list, the tab and the panel
    // under it need not be drawn again each time it moves, as they were at each step of a replay.
    if (widget != nullptr && bar.rect == widget->rect()) {
        const bool opaque = !groove.hasAlphaChannel();
        if (widget->testAttribute(Qt::WA_OpaquePaintEvent) != opaque) {
            const_cast<QWidget*>(widget)->setAttribute(Qt::WA_OpaquePaintEvent, opaque);
        }
    }
    // Drawn at its own size and density, the picture needs no smoothing, and without the hint
    // the engine copies it row by row instead of filling the rows through the pool.
    const bool smooth = painter->testRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter->drawPixmap(bar.rect.topLeft(), groove);
    painter->setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    QStyleOptionSlider rest(bar);
    rest.subControls &= ~SC_ScrollBarGroove;
    QProxyStyle::drawComplexControl(CC_ScrollBar, &rest, painter, widget);
    return true;
}

void Style::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                               QPainter* painter, const QWidget* widget) const {
    if (const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        control == CC_ScrollBar && bar != nullptr && drawKeptGroove(*bar, painter, widget)) {
        return;
    }
    if (const auto* combo = qstyleoption_cast<const QStyleOptionComboBox*>(option);
        control == CC_ComboBox && combo != nullptr && (combo->state & State_HasFocus)) {
        QStyleOptionComboBox shown = *combo;
        shown.state |= State_KeyboardFocusChange;
        QProxyStyle::drawComplexControl(control, &shown, painter, widget);
        return;
    }
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    if (control != CC_GroupBox || box == nullptr || (box->subControls & SC_GroupBoxCheckBox)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const QRect caption = subControlRect(control, option, SC_GroupBoxLabel, widget);
    QStyleOptionFrame frame;
    frame.QStyleOption::operator=(*box);
    frame.rect = subControlRect(control, option, SC_GroupBoxFrame, widget);
    painter->save();
    if (!box->text.isEmpty()) {
        // The line stops short of the caption on both sides.
        QRegion around(frame.rect);
        around -= caption.adjusted(-2, 0, 2, 0);
        painter->setClipRegion(around);
    }
    drawPrimitive(PE_FrameGroupBox, &frame, painter, widget);
    painter->restore();
    if (!box->text.isEmpty()) {
        drawItemText(painter, caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                     box->palette, box->state & State_Enabled, box->text, QPalette::WindowText);
    }
}

void keepDesignScale() {
    bool number = false;
    const double factor = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&number);
    // Unset or not a number leaves `number` false and the variable untouched. 0.75 becomes 1,
    // while 1.5 stays, as do zero and negative values.
    if (number && factor > 0 && factor < 1) {
        qputenv("QT_SCALE_FACTOR", "1");
    }
}

std::size_t zoomStep(double factor) {
    std::size_t nearest = 0;
    for (std::size_t i = 0; i < std::size(kZooms); ++i) {
        if (std::abs(kZooms[i] - factor) < std::abs(kZooms[nearest] - factor)) {
            nearest = i;
        }
    }
    return nearest;
}

double zoomStepped(double factor, int steps) {
    const auto last = static_cast<int>(std::size(kZooms)) - 1;
    const int step = std::clamp(static_cast<int>(zoomStep(factor)) + steps, 0, last);
    return kZooms[static_cast<std::size_t>(step)];
}

double zoomForFont(double points) {
    return kZooms[zoomStep(points / 9.0)];
}

}  // namespace look
