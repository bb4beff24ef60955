// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/plan_chart_model.h"

#include <QApplication>
#include <QPainter>
#include <array>
#include <cmath>

#include "windows/main/plan_text.h"

// Supplies the cells of a 16 by 16 grid of winning chances and paints them. PlanChartModel keeps
// one flat vector, replaced whole by show(), and figures() turns a pair of card counts into a
// pointer into it, or null; data() answers from that lookup. The delegate's paint() reads
// kChanceRole back from the model, fills the cell through chanceColour() and picks the pen through
// textOn(). An invalid chance means the cell is unknown, and it then takes the palette's colours.
QColor chanceColour(double chance) {
    // Stops of a scale made for colour-blind readers, its lightness rising evenly.
    static constexpr std::array<std::array<int, 3>, 5> kStops = {{
        {0, 32, 77},
        {65, 77, 107},
        {124, 123, 120},
        {188, 175, 111},
        {255, 234, 70},
    }};
    // Five stops leave four gaps: a chance of 0.3 gives 1.2, so stop 1 takes a fifth of stop 2 and
    // comes out as (77, 86, 110).
    const double at = std::clamp(chance, 0.0, 1.0) * (kStops.size() - 1);
    // Held at 3: a chance of 1 gives 4, and low + 1 would then run past the last stop. With t at 1
    // the last stop comes out unmixed.
    const auto low = std::min(kStops.size() - 2, static_cast<std::size_t>(at));
    const double t = at - static_cast<double>(low);
    const auto mix = [&](std::size_t c) {
        return static_cast<int>(std::lround(kStops[low][c] * (1 - t) + kStops[low + 1][c] * t));
    };
    return {mix(0), mix(1), mix(2)};
}

QColor textOn(const QColor& background) {
    // The relative luminance, against the text's: black on the light half, white on the dark.
    const auto linear = [](double c) {
        c /= 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double luminance = 0.2126 * linear(background.red()) +
                             0.7152 * linear(background.green()) +
                             0.0722 * linear(background.blue());
    // Near 0.179 black and white text have the same contrast, taken as (lighter + 0.05) / (darker
    // + 0.05).
    return luminance > 0.179 ? QColor(Qt::black) : QColor(Qt::white);
}

// Counts start at 1: 2 attackers against 3 defenders is place 18. The pointer leads into figures_,
// so it must not be kept past the next show() or clear().
const odds::PlanFigures* PlanChartModel::figures(int attackers, int defenders) const {
    const int place = (attackers - 1) * kSize + (defenders - 1);
    const auto i = static_cast<std::size_t>(place);
    // Tested before any indexing: a count of 0 can make the place negative, which wraps to a huge
    // index, and the vector may be shorter than the grid.
    if (attackers < 1 || defenders < 1 || attackers > kSize || defenders > kSize ||
        i >= figures_.size()) {
        return nullptr;
    }
    const odds::PlanFigures& cell = figures_[i];
    return cell.exact || cell.battles > 0 ? &cell : nullptr;
}

void PlanChartModel::show(const std::vector<odds::PlanFigures>& figures) {
    figures_ = figures;
    // The grid keeps its shape even with an empty vector, so changed data is enough and no model
    // reset is needed.
    emit dataChanged(index(0, 0), index(kSize - 1, kSize - 1));
}

QVariant PlanChartModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) {
        return {};
    }
    const int attackers = index.row() + 1, defenders = index.column() + 1;
    const odds::PlanFigures* cell = figures(attackers, defenders);
    switch (role) {
        case Qt::DisplayRole:
            return cell != nullptr ? plan_text::chartCell(cell->win.value) : QStringLiteral("…");
        case Qt::ToolTipRole:
        case Qt::AccessibleTextRole:
            return plan_text::cellInWords(attackers, defenders, cell);
        case kChanceRole:
            return cell != nullptr ? QVariant(cell->win.value) : QVariant();
        case Qt::TextAlignmentRole:
            return int(Qt::AlignCenter);
        default:
            return {};
    }
}

QVariant PlanChartModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role == Qt::DisplayRole) {
        return QString::number(section + 1);
    }
    if (role == Qt::ToolTipRole || role == Qt::AccessibleTextRole) {
        return orientation == Qt::Vertical ? QStringLiteral("%1 attacker cards").arg(section + 1)
                                           : QStringLiteral("%1 defender cards").arg(section + 1);
    }
    return {};
}

void PlanChartDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const {
    const QVariant chance = index.data(PlanChartModel::kChanceRole);
    const QColor fill =
        chance.isValid() ? chanceColour(chance.toDouble()) : option.palette.color(QPalette::Base);
    painter->save();
    painter->fillRect(option.rect, fill);
    painter->setPen(chance.isValid() ? textOn(fill)
                                     : option.palette.color(QPalette::PlaceholderText));
    painter->drawText(option.rect, Qt::AlignCenter, index.data(Qt::DisplayRole).toString());
    // The current cell, as the keyboard stands on it: a frame in the palette's highlight,
    // doubled in the text's colour so that it shows on every colour of the scale.
    if (option.state & QStyle::State_HasFocus) {
        QPen outer(option.palette.color(QPalette::Highlight), 2);
        painter->setPen(outer);
        // Inset so that the two-pixel pen stays inside this cell and leaves its neighbours alone.
        painter->drawRect(option.rect.adjusted(1, 1, -2, -2));
        painter->setPen(QPen(textOn(fill), 1, Qt::DotLine));
        painter->drawRect(option.rect.adjusted(3, 3, -4, -4));
    }
    painter->restore();
}

QSize PlanChartDelegate::sizeHint(const QStyleOptionViewItem& option,
                                  const QModelIndex& /*index*/) const {
    const QFontMetrics metrics(option.font);
    return {metrics.horizontalAdvance(QStringLiteral("100.0")) + 8, metrics.height() + 6};
}
