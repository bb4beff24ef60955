// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/battle_log_view.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStyle>
#include <algorithm>
#include <unordered_map>

#include "windows/main/battle_log_model.h"

namespace {

// One line of the log as an item of the list: its whole text, and the place of its rows.
class LogLine : public QAccessibleInterface {
  public:
    // Keeps the line's number and not its rows: a new wrap width changes which rows show the line,
    // so each query asks the model again.
    LogLine(BattleLogView* view, std::size_t line) : view_(view), line_(line) {}

    // Asked anew at each query, as a screen reader may hold the item for long. The view must have
    // a log model, and that model must still count the line.
    bool isValid() const override {
        return view_ != nullptr && view_->logModel() != nullptr &&
               line_ < view_->logModel()->lines();
    }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_->window()->windowHandle(); }
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(view_);
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        // A screen reader hears what the screen shows: nothing of a line a replay has not
        // reached, and of the replay's step, that its lines are marked.
        if (!isValid()) {
            return {};
        }
        switch (t) {
            case QAccessible::Name:
                return view_->logModel()->shownText(line_);
            case QAccessible::Description:
                // The description comes from the line's first row alone, through the same model
                // role a view would read.
                return view_->model()
                    ->index(view_->logModel()->rowsOf(line_).first, 0)
                    .data(Qt::AccessibleDescriptionRole)
                    .toString();
            default:
                return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        if (!isValid()) {
            return {};
        }
        // The union of the line's rows, in viewport coordinates. With a viewport 100 high and rows
        // of 20 at 80, 100 and 120, the union runs from 80 to 139.
        QRect shown;
        const BattleLogModel::Rows rows = view_->logModel()->rowsOf(line_);
        for (int r = rows.first; r < rows.first + rows.count; ++r) {
            shown |= view_->visualRect(view_->model()->index(r, 0));
        }
        // Rows scrolled out of view have rectangles outside the viewport, so they are cut off
        // here: 80 to 139 becomes 80 to 99. A line wholly out of view ends empty.
        shown &= view_->viewport()->rect();
        return shown.isEmpty()
                   ? QRect()
                   : QRect(view_->viewport()->mapToGlobal(shown.topLeft()), shown.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.selectable = true;
        state.multiSelectable = true;
        if (!isValid()) {
            return state;
        }
        const BattleLogModel::Rows rows = view_->logModel()->rowsOf(line_);
        const QItemSelectionModel* selection = view_->selectionModel();
        // A line is selected when any of its rows is: Copy then gives the whole line.
        for (int r = rows.first; selection != nullptr && r < rows.first + rows.count; ++r) {
            state.selected = state.selected || selection->isRowSelected(r, QModelIndex());
        }
        // Relies on rect() being clipped to the viewport: empty means that no part of the line is
        // in view.
        state.invisible = rect().isEmpty();
        state.offscreen = state.invisible;
        return state;
    }
    std::size_t line() const { return line_; }

  private:
    BattleLogView* view_;
    std::size_t line_;
};

// The list as a list of lines.
class LogList : public QAccessibleWidget {
  public:
    explicit LogList(BattleLogView* view) : QAccessibleWidget(view, QAccessible::List) {}
    // Registered interfaces stay in Qt's cache until deleted by id. Left there, they would outlive
    // the list and keep a pointer to its view.
    ~LogList() override {
        for (const auto& [line, id] : ids_) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    // Counts lines, not rows: three lines wrapped into seven rows are three children, numbered 0
    // to 2.
    int childCount() const override {
        const BattleLogModel* model = view()->logModel();
        return model == nullptr ? 0 : static_cast<int>(model->lines());
    }
    // Items are made when first asked for, so a long log costs nothing until it is read. The same
    // line then gives the same item again. The range is checked first, so an item made earlier is
    // not handed out for a line the model no longer counts.
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        const auto line = static_cast<std::size_t>(index);
        if (const auto known = ids_.find(line); known != ids_.end()) {
            return QAccessible::accessibleInterface(known->second);
        }
        auto* made = new LogLine(view(), line);
        ids_.emplace(line, QAccessible::registerAccessibleInterface(made));
        return made;
    }
    // The cast gives null for a null child or another kind of item, and the parent check turns
    // away a line of another list.
    int indexOfChild(const QAccessibleInterface* child) const override {
        const auto* line = dynamic_cast<const LogLine*>(child);
        return line != nullptr && line->parent() == this ? static_cast<int>(line->line()) : -1;
    }
    // The point is in screen coordinates. Whichever of a line's rows lies under it, the answer is
    // that line's one item; below the last row there is none.
    QAccessibleInterface* childAt(int x, int y) const override {
        const QModelIndex row = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return row.isValid() ? child(static_cast<int>(view()->logModel()->lineOf(row.row())))
                             : nullptr;
    }

  private:
    // The cast holds because logLists makes a LogList only for a BattleLogView.
    BattleLogView* view() const { return static_cast<BattleLogView*>(widget()); }
    // Line number to Qt's id for its item; mutable because child() is const yet fills it.
    mutable std::unordered_map<std::size_t, QAccessible::Id> ids_;
};

// Qt passes the object's class name as the key, so this string must match the class's name. Null
// leaves other objects to other factories.
QAccessibleInterface* logLists(const QString& key, QObject* object) {
    if (key == QLatin1String("BattleLogView") && object != nullptr && object->isWidgetType()) {
        return new LogList(static_cast<BattleLogView*>(object));
    }
    return nullptr;
}

}  // namespace

BattleLogView::BattleLogView(QWidget* parent) : QTableView(parent) {
    // A static's initialiser runs once, so the factory is installed with the first view and not
    // again for later ones.
    static const bool installed = [] {
        QAccessible::installFactory(logLists);
        return true;
    }();
    (void)installed;
    setShowGrid(false);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The smallest height allowed, so that the header's own minimum does not hold rows higher than
    // fitRowHeight() asks.
    verticalHeader()->setMinimumSectionSize(1);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setCornerButtonEnabled(false);
    // Tab leaves the list, as it leaves any list.
    setTabKeyNavigation(false);
    fitRowHeight();
}

int BattleLogView::rowHeight() const {
    return verticalHeader()->defaultSectionSize();
}

void BattleLogView::fitRowHeight() {
    // As high as an item of one line of text: what the item delegate asks for it.
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    // Without this flag the style takes the item to have no text and leaves it out of the size.
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.text = QStringLiteral("Round 1");
    const QSize item = style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this);
    // Never lower than the font: if the style asks for 15 and the font is 17 high, rows are 17.
    verticalHeader()->setDefaultSectionSize(std::max(item.height(), fontMetrics().height()));
}

// The row height is measured from font and style, so a change of either measures it again, after
// the base class has dealt with it.
void BattleLogView::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        fitRowHeight();
    }
}

// A table's own Home and End move along the current row, which in one column goes nowhere. With
// seven rows, End gives row 6. An empty list falls through to the base class.
QModelIndex BattleLogView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const int rows = model() != nullptr ? model()->rowCount() : 0;
    if (rows > 0 && (action == MoveHome || action == MoveEnd)) {
        return model()->index(action == MoveHome ? 0 : rows - 1, 0);
    }
    return QTableView::moveCursor(action, modifiers);
}

// Null when no model is set or it is of another type, which isValid() and childCount() check for.
const BattleLogModel* BattleLogView::logModel() const {
    return qobject_cast<const BattleLogModel*>(model());
}
