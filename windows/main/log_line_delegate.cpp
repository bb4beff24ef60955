// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/log_line_delegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPaintEngine>
#include <QPainter>
#include <QStyle>
#include <algorithm>
#include <cmath>

#include "windows/main/battle_log_model.h"

namespace {

// Rows laid out before the kept ones are let go: a few screens of them.
constexpr qsizetype kKept = 512;
// The sheet of the rows' pictures: about five screens of a list 400 pixels wide and 500 high.
constexpr qsizetype kPictureBytes = qsizetype{4} * 1024 * 1024;
// Room a picture keeps on either side of the text's advance, for glyphs that reach past it.
constexpr int kOverhang = 2;

// The mark's tint: the selection's colour, a fifth opaque over the row.
QColor tintOf(const QPalette& palette) {
    const QColor highlight = palette.color(QPalette::Highlight);
    return QColor(highlight.red(), highlight.green(), highlight.blue(), 48);
}

// The image the painter draws on, where a picture copied there gives the pixels the text drawn
// there would: moved by whole pixels only, at a whole number of pixels to a point, neither faded
// nor blended otherwise. A widget's painter draws on its window's image.
const QImage* copiedOnto(const QPainter& painter) {
    const QTransform& moved = painter.transform();
    const QPaintEngine* engine = painter.paintEngine();
    if (engine == nullptr || engine->paintDevice() == nullptr ||
        engine->paintDevice()->devType() != QInternal::Image ||
        moved.type() > QTransform::TxTranslate || moved.dx() != std::floor(moved.dx()) ||
        moved.dy() != std::floor(moved.dy()) || painter.opacity() != 1.0 ||
        engine->paintDevice()->devicePixelRatio() !=
            std::floor(engine->paintDevice()->devicePixelRatio()) ||
        painter.compositionMode() != QPainter::CompositionMode_SourceOver) {
        return nullptr;
    }
    return static_cast<const QImage*>(engine->paintDevice());
}

}  // namespace

size_t qHash(const LogLineDelegate::PictureKey& key, size_t seed) {
    return qHashMulti(seed, key.text, key.look.pen, key.look.background, key.look.height,
                      key.look.density, static_cast<int>(key.look.format));
}

LogLineDelegate::LogLineDelegate(const BattleLogModel& model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

void LogLineDelegate::keepPictures(bool keep) {
    keepsPictures_ = keep;
    forgetPictures();
}

void LogLineDelegate::forgetPictures() const {
    sheet_ = QImage();
    strips_.clear();
    stripsUsed_ = 0;
}

void LogLineDelegate::forgetWhenFont(const QFont& font) const {
    if (font != font_) {
        laidOut_.clear();
        forgetPictures();
        font_ = font;
    }
}

const QStaticText& LogLineDelegate::laidOut(const QString& text, const QFont& font) const {
    forgetWhenFont(font);
    if (laidOut_.size() >= kKept) {
        laidOut_.clear();
    }
    auto found = laidOut_.find(text);
    if (found == laidOut_.end()) {
        QStaticText row(text);
        row.setTextFormat(Qt::PlainText);
        row.prepare(QTransform(), font);
        found = laidOut_.insert(text, row);
    }
    return *found;
}

std::optional<QColor> LogLineDelegate::plainBehind(const QStyleOptionViewItem& option,
                                                   bool marked) const {
    const auto* view = qobject_cast<const QAbstractItemView*>(option.widget);
    if (view == nullptr || !view->viewport()->autoFillBackground()) {
        return std::nullopt;
    }
    // As the list fills its background: its palette's brush in the list's present state.
    const QWidget* port = view->viewport();
    const QBrush& brush = port->palette().brush(port->backgroundRole());
    if (brush.style() != Qt::SolidPattern || !brush.isOpaque()) {
        return std::nullopt;
    }
    if (!marked) {
        return brush.color();
    }
    // The tint over the background as the painter blends it, worked out by blending it once.
    const std::pair<QRgb, QRgb> from{brush.color().rgba(), tintOf(option.palette).rgba()};
    if (tintedFrom_ != from) {
        QImage pixel(1, 1, QImage::Format_ARGB32_Premultiplied);
        pixel.fill(brush.color());
        QPainter blend(&pixel);
        blend.fillRect(pixel.rect(), tintOf(option.palette));
        blend.end();
        tintedFrom_ = from;
        tinted_ = pixel.pixel(0, 0);
    }
    return QColor::fromRgba(tinted_);
}

QRect LogLineDelegate::picture(const QString& text, const QStaticText& laid, const QFont& font,
                               const Look& look, qreal top, int rowWidth) const {
    const auto density = static_cast<int>(look.density);
    const int width = static_cast<int>(std::ceil(laid.size().width())) + 2 * kOverhang;
    const int stripHeight = look.height * density;
    if (sheet_.isNull() || sheet_.format() != look.format ||
        sheet_.devicePixelRatio() != look.density || sheetRowHeight_ != look.height ||
        sheet_.width() < width * density) {
        forgetPictures();
        const int sheetWidth = std::max(width, rowWidth + 2 * kOverhang) * density;
        const auto strips = static_cast<int>(
            std::max<qsizetype>(1, kPictureBytes / (qsizetype{sheetWidth} * stripHeight * 4)));
        sheet_ = QImage(sheetWidth, stripHeight * strips, look.format);
        sheet_.setDevicePixelRatio(look.density);
        sheetRowHeight_ = look.height;
    }
    PictureKey key{text, look};
    const auto found = strips_.constFind(key);
    const auto place = [&](int strip) {
        return QRect(0, strip * stripHeight, width * density, stripHeight);
    };
    if (found != strips_.constEnd()) {
        return place(*found);
    }
    if (stripsUsed_ == sheet_.height() / stripHeight) {
        strips_.clear();
        stripsUsed_ = 0;
    }
    const int strip = stripsUsed_++;
    const QRect stripArea(0, strip * look.height, width, look.height);
    QPainter painter(&sheet_);
    painter.setClipRect(stripArea);
    painter.fillRect(stripArea, QColor::fromRgba(look.background));
    painter.setPen(QColor::fromRgba(look.pen));
    painter.setFont(font);
    painter.drawStaticText(QPointF(kOverhang, stripArea.top() + top), laid);
    painter.end();
    strips_.insert(key, strip);
    return place(strip);
}

void LogLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    const bool marked = index.data(BattleLogModel::kMarkedRole).toBool();
    if (marked) {
        const QColor tint = option.palette.color(QPalette::Highlight);
        painter->fillRect(option.rect, tintOf(option.palette));
        painter->fillRect(QRect(option.rect.left(), option.rect.top(), kBar, option.rect.height()),
                          tint);
    }
    QStyleOptionViewItem row(option);
    if (index.data(BattleLogModel::kContinuesRole).toBool()) {
        row.rect.adjust(model_.indent(), 0, 0, 0);
    }
    const QWidget* widget = row.widget;
    const QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
    // A row has no icon and no check box: its text has the whole row. The style draws what lies
    // behind a selected, current or hovered row, everything but the text (asking it where the
    // text goes would lay the text out again); behind the others it draws nothing, and the log
    // gives its rows no colours or fonts of their own.
    const QRect place = row.rect;
    QString text;
    constexpr QStyle::State kDrawn =
        QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver;
    const bool styled =
        (row.state & kDrawn) != 0 || (row.features & QStyleOptionViewItem::Alternate) != 0;
    if (styled) {
        initStyleOption(&row, index);
        text = row.text;
        row.text.clear();
        style->drawControl(QStyle::CE_ItemViewItem, &row, painter, widget);
    } else {
        text = index.data(Qt::DisplayRole).toString();
    }
    if (text.isEmpty()) {
        return;
    }
    // In the item's colours: the selection's where selected, else the text's.
    const QPalette::ColorGroup group = !(row.state & QStyle::State_Enabled)  ? QPalette::Disabled
                                       : !(row.state & QStyle::State_Active) ? QPalette::Inactive
                                                                             : QPalette::Normal;
    const QColor pen = row.palette.color(
        group, (row.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text);
    // As the style sets a row's text: inside its focus margin, at the left, centred in height.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QStaticText& laid = laidOut(text, row.font);
    const qreal top = (place.height() - laid.size().height()) / 2.0;
    painter->save();
    painter->setClipRect(place, Qt::IntersectClip);
    const QImage* onto = styled || !keepsPictures_ ? nullptr : copiedOnto(*painter);
    const std::optional<QColor> behind =
        onto != nullptr ? plainBehind(option, marked) : std::nullopt;
    if (behind) {
        const Look look{pen.rgba(), behind->rgba(), place.height(), onto->devicePixelRatio(),
                        onto->format()};
        // The picture's room to the left stops at the mark's bar, which it would cover.
        QRect drawn = picture(text, laid, row.font, look, top, option.rect.width());
        const int left = place.left() + margin - kOverhang;
        const int cut = marked ? std::max(0, option.rect.left() + kBar - left) : 0;
        drawn.setLeft(drawn.left() + cut * static_cast<int>(look.density));
        painter->drawImage(QPoint(left + cut, place.top()), sheet_, drawn);
    } else {
        painter->setPen(pen);
        painter->setFont(row.font);
        painter->drawStaticText(QPointF(place.left() + margin, place.top() + top), laid);
    }
    painter->restore();
}
