// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/replay_bar.h"

#include <QAction>
#include <QDockWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QResizeEvent>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Holds the step's words at its own size: two lines' height, the bar's width. The words change
// at every step; in the bar's layout, each change had the layout work every size in the bar out
// anew, though none depends on the words.
class StepWordsBox : public QWidget {
  public:
    explicit StepWordsBox(QWidget* parent) : QWidget(parent), words_(new QLabel(this)) {}
    QLabel* words() const { return words_; }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        words_->setGeometry(rect());
    }

  private:
    QLabel* words_;
};

}  // namespace

ReplayBar::ReplayBar(QWidget* parent) : QToolBar(QStringLiteral("Replay"), parent) {
    setObjectName(QStringLiteral("barReplay"));
    setMovable(false);
    setFloatable(false);
    // Two rows: the step's words over the buttons. The words wrap at the board's width, on two
    // lines kept for them whatever the step says, so that neither the window's width nor its
    // height changes from step to step; the buttons alone set how narrow the bar can be.
    auto* rows = new QWidget(this);
    auto* layout = new QVBoxLayout(rows);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* box = new StepWordsBox(rows);
    wordsBox_ = box;
    lblStep = box->words();
    lblStep->setObjectName(QStringLiteral("lblStep"));
    lblStep->setWordWrap(true);
    lblStep->setContentsMargins(4, 0, 4, 0);
    lblStep->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    wordsBox_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    layout->addWidget(wordsBox_);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    layout->addLayout(buttons);
    const struct {
        QAction*& action;
        const char* caption;
        const char* name;
        QKeySequence key;
        QStyle::StandardPixmap picture;
        void (ReplayBar::*asked)();
    } made[] = {
        {cmdFirst, "&First", "cmdFirst", QKeySequence(Qt::Key_Home), QStyle::SP_MediaSkipBackward,
         &ReplayBar::first},
        {cmdBack, "&Back", "cmdBack", QKeySequence(Qt::Key_Left), QStyle::SP_MediaSeekBackward,
         &ReplayBar::back},
        {cmdForward, "For&ward", "cmdForward", QKeySequence(Qt::Key_Right),
         QStyle::SP_MediaSeekForward, &ReplayBar::forward},
        {cmdLast, "&Last", "cmdLast", QKeySequence(Qt::Key_End), QStyle::SP_MediaSkipForward,
         &ReplayBar::last},
        // The Play menu's item says "Play on from here" and holds its key.
        {cmdPlayOn, "Play &on", "cmdPlayOn", QKeySequence(), QStyle::SP_MediaPlay,
         &ReplayBar::playOn},
    };
    for (const auto& one : made) {
        one.action =
            new QAction(style()->standardIcon(one.picture), QString::fromLatin1(one.caption), this);
        one.action->setObjectName(QString::fromLatin1(one.name));
        if (!one.key.isEmpty()) {
            one.action->setShortcut(one.key);
            one.action->setToolTip(QStringLiteral("%1 (%2)").arg(
                one.action->iconText(), one.key.toString(QKeySequence::NativeText)));
            // A step that shows the Casualties window may leave it holding the keyboard: the
            // replay's keys go on working from there.
            one.action->setShortcutContext(Qt::ApplicationShortcut);
        }
        connect(one.action, &QAction::triggered, this, one.asked);
        // The desktop's media pictures beside the words, on buttons that look like buttons,
        // every one in the Tab order.
        auto* button = new QToolButton(rows);
        button->setObjectName(QString::fromLatin1(one.name));
        button->setDefaultAction(one.action);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setAutoRaise(false);
        button->setFocusPolicy(Qt::TabFocus);
        if (one.action == cmdPlayOn) {
            buttons->addStretch(1);
        }
        buttons->addWidget(button);
    }
    cmdPlayOn->setToolTip(QStringLiteral("Play on from here (Ctrl+Return)"));
    // The step's words tied to the buttons for a screen reader.
    lblStep->setBuddy(buttonOf(cmdForward));
    addWidget(rows);
    fitTo(0);
    hide();
}

int ReplayBar::room(int width) const {
    // The bar spans the window's foot: the board and the panel docked beside it, where it is.
    auto* window = qobject_cast<QMainWindow*>(parentWidget());
    if (window == nullptr || width <= 0) {
        return width;
    }
    for (const QDockWidget* dock : window->findChildren<QDockWidget*>()) {
        if (dock->isVisibleTo(window) && !dock->isFloating()) {
            width += dock->width();
        }
    }
    return width;
}

void ReplayBar::fitTo(int width) {
    width_ = width;
    width = room(width);
    room_ = width;
    // Two lines of the words, as the label draws them.
    wordsBox_->setFixedHeight(
        lblStep->fontMetrics()
            .boundingRect(QRect(0, 0, 1000, 1000), Qt::TextWordWrap, QStringLiteral("Step\nStep"))
            .height() +
        lblStep->contentsMargins().top() + lblStep->contentsMargins().bottom());
    // The pictures beside their words where the row fits the board's width; at a font too large
    // for that, the pictures alone, the words and keys in their tooltips.
    const auto buttons = findChildren<QToolButton*>();
    for (auto* button : buttons) {
        button->setMinimumSize(0, 0);
        button->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    // The words' label asks for no width of its own: the bar is as wide as its buttons.
    if (width > 0 && sizeHint().width() > width) {
        for (auto* button : buttons) {
            button->setToolButtonStyle(Qt::ToolButtonIconOnly);
        }
    }
    // Each button keeps the size it has now. A button whose action is enabled or disabled
    // measures its words again and has the bar's layout worked out anew, at almost every step
    // of the replay; of a button of fixed size the layout asks nothing.
    for (auto* button : buttons) {
        button->setFixedSize(button->sizeHint());
    }
}

void ReplayBar::resizeEvent(QResizeEvent* event) {
    QToolBar::resizeEvent(event);
    if (width_ > 0 && room(width_) != room_) {
        fitTo(width_);
    }
}

void ReplayBar::changeEvent(QEvent* event) {
    QToolBar::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        fitTo(width_);
    }
}

QToolButton* ReplayBar::buttonOf(const QAction* action) const {
    for (auto* button : findChildren<QToolButton*>()) {
        if (button->defaultAction() == action) {
            return button;
        }
    }
    return nullptr;
}

void ReplayBar::showStep(bool replaying, std::size_t step, std::size_t steps,
                         const QString& words) {
    setVisible(replaying);
    cmdFirst->setEnabled(replaying && step > 0);
    cmdBack->setEnabled(replaying && step > 0);
    cmdForward->setEnabled(replaying && step + 1 < steps);
    cmdLast->setEnabled(replaying && step + 1 < steps);
    cmdPlayOn->setEnabled(replaying);
    const QString said =
        replaying ? QStringLiteral("Step %1 of %2: %3").arg(step + 1).arg(steps).arg(words)
                  : QString();
    if (said != lblStep->text()) {
        lblStep->setText(said);
        // A screen reader hears where the replay went.
        lblStep->setAccessibleName(said);
    }
}
