// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/log_line_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include "windows/main/battle_log_model.h"

namespace {

// Rows laid out before the kept ones are let go: a few screens of them.
constexpr qsizetype kKept = 512;

}  // namespace

LogLineDelegate::LogLineDelegate(const BattleLogModel& model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

const QStaticText& LogLineDelegate::laidOut(const QString& text, const QFont& font) const {
    if (font != font_ || laidOut_.size() >= kKept) {
        laidOut_.clear();
        font_ = font;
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

void LogLineDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    if (index.data(BattleLogModel::kMarkedRole).toBool()) {
        const QColor tint = option.palette.color(QPalette::Highlight);
        painter->fillRect(option.rect, QColor(tint.red(), tint.green(), tint.blue(), 48));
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
    if ((row.state & kDrawn) != 0 || (row.features & QStyleOptionViewItem::Alternate) != 0) {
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
    painter->save();
    painter->setPen(row.palette.color(
        group, (row.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
    painter->setFont(row.font);
    painter->setClipRect(place, Qt::IntersectClip);
    // As the style sets a row's text: inside its focus margin, at the left, centred in height.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    const QStaticText& laid = laidOut(text, row.font);
    const qreal top = place.top() + (place.height() - laid.size().height()) / 2.0;
    painter->drawStaticText(QPointF(place.left() + margin, top), laid);
    painter->restore();
}
