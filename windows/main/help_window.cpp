// SPDX-License-Identifier: GPL-3.0-or-later
#include "windows/main/help_window.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBrowser>
#include <QVBoxLayout>
#include <functional>
#include <iterator>

// Builds a non-modal dialog that shows a fixed HTML text in a scrolling browser, with a line on
// the version and licence and a Close button under it. Both texts come from static functions that
// need no window. The constructor lays the widgets out, then makes the dialog the event filter of
// itself and of its child widgets. Key events therefore pass through eventFilter before the widget
// in focus sees them, and there Home, End, Left and Right become moves of the browser's scroll
// bars, reached through text_.
HelpWindow::HelpWindow(QWidget* parent) : QDialog(parent) {
    // Object names show nothing to the user; they let code find a widget by name with findChild.
    // The accessible names set further down are what a screen reader says.
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Halvory Help"));
    // The rest of the program stays usable while the text is open.
    setModal(false);
    // A starting size only; the user may resize the window, and the layout then shares out the
    // room.
    resize(460, 520);

    auto* text = new QTextBrowser(this);
    // Kept as a member because eventFilter needs the browser at every key. It is set before the
    // first filter is installed, so no key event can reach the filter while the pointer is unset.
    text_ = text;
    // The dialog filters itself too, for keys that arrive when no child has the focus; the loop at
    // the end covers only the children.
    installEventFilter(this);
    text->setObjectName(QStringLiteral("helpText"));
    text->setAccessibleName(QStringLiteral("Help"));
    // A click on a link would otherwise make the browser load its target in place of the help
    // text.
    text->setOpenLinks(false);
    text->setHtml(helpText());

    auto* foot = new QLabel(footText(), this);
    foot->setObjectName(QStringLiteral("helpFoot"));
    foot->setAccessibleName(QStringLiteral("Version and licence"));
    // Without wrapping, the label's least width would be the whole sentence on one line, and the
    // layout would force the window to be at least that wide.
    foot->setWordWrap(true);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    // The Close button has the reject role, so its click arrives as rejected. Hiding leaves the
    // window and its widgets alive, so the same object can be shown again with the text where it
    // was scrolled to.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::hide);

    auto* layout = new QVBoxLayout(this);
    // The order of adding is the order from top to bottom. The browser's size policy is expanding,
    // so it takes the extra height when the window grows, and the foot and the button stay below
    // it.
    layout->addWidget(text);
    layout->addWidget(foot);
    layout->addWidget(buttons);
    // This must come after the widgets are made, since a child added later would have no filter.
    // The search goes down through all levels, so it also finds the inner widgets, such as the
    // browser's viewport, its scroll bars and the Close button itself.
    for (QWidget* child : findChildren<QWidget*>()) {
        child->installEventFilter(this);
    }
}

// One press can come here twice: first as ShortcutOverride, by which Qt asks whether the focused
// widget wants the key before any shortcut gets it, then as KeyPress. For Home, the first pass
// accepts and scrolls nothing; the second finds i = 0 and runs moves[0], which sets the vertical
// bar to its minimum. Returning true ends the event here; the base class answers for the others.
bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
    // Both of these types are carried by a QKeyEvent, which makes the cast below valid. Mouse,
    // paint and other events leave here at once, key releases among them.
    if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress) {
        return QDialog::eventFilter(watched, event);
    }
    const auto* key = static_cast<QKeyEvent*>(event);
    // Only the bare keys are taken. Ctrl+Home or Shift+Left goes on to the focused widget, or to a
    // shortcut, as it would without the filter.
    if (key->modifiers() != Qt::NoModifier) {
        return QDialog::eventFilter(watched, event);
    }
    QScrollBar* down = text_->verticalScrollBar();
    QScrollBar* across = text_->horizontalScrollBar();
    // Paired by position with keys below: the move at index i belongs to the key at index i. Home
    // and End jump the vertical bar to its ends; Left and Right move the horizontal bar by one
    // single step, held within its range. Where the text fits the width that range is empty, so
    // the key changes nothing but is still taken.
    const std::function<void()> moves[] = {
        [down] { down->setValue(down->minimum()); }, [down] { down->setValue(down->maximum()); },
        [across] { across->triggerAction(QAbstractSlider::SliderSingleStepSub); },
        [across] { across->triggerAction(QAbstractSlider::SliderSingleStepAdd); }};
    // A key added here needs its move at the same place in moves. The loop is bounded by this
    // array alone, so a longer keys would index past the end of moves.
    const Qt::Key keys[] = {Qt::Key_Home, Qt::Key_End, Qt::Key_Left, Qt::Key_Right};
    for (std::size_t i = 0; i < std::size(keys); ++i) {
        if (key->key() != keys[i]) {
            continue;
        }
        // Taken before it becomes a shortcut; then acted on as it is pressed.
        event->accept();
        // Scrolling on the ShortcutOverride as well would move the text two steps for one press of
        // Left or Right.
        if (event->type() == QEvent::KeyPress) {
            moves[i]();
        }
        // Keeps the key from the watched widget, which has uses of its own for it: on the Close
        // button, for one, an arrow key would try to move the focus.
        return true;
    }
    // Keys that match none of the four, such as Escape, Page Up or Page Down, keep their usual
    // effect in the dialog and the browser.
    return QDialog::eventFilter(watched, event);
}

QString HelpWindow::footText() {
    // The version is joined to its neighbours by the compiler, so HALVORY_VERSION must be defined
    // as a quoted string literal; a bare number would not compile.
    return QStringLiteral("Halvory " HALVORY_VERSION
                          ". Free software under the GNU General Public License, version 3 or "
                          "later (GPL-3.0-or-later); it comes with no warranty.");
}

// The text restates rules, limits, key bindings and menu names that the program's other code
// carries out, and nothing ties the two together: a change there needs the same change here. The
// card table must add up to the total named above it: 15 + 14 + 14 + 7 + 7 + 7 = 64.
QString HelpWindow::helpText() {
    // The compiler joins these pieces into one string with nothing between them, so a sentence
    // that runs over a line needs its space inside the quotes. A literal greater-than sign is
    // written as an entity, and attributes use single quotes to spare escapes. Tags are limited to
    // the HTML subset that Qt's rich text knows.
    return QStringLiteral(
        "<h2>Running a battle</h2>"
        "<ol>"
        "<li><b>Deal.</b> Choose <i>Play &gt; Draw</i>, click the picture, or right-click an "
        "empty part of the window. Answer the four questions: how many battle cards the "
        "attacker holds (1 to 16) and its tactical rating (1 to 3), then the same for the "
        "defender (1 to 16 cards, rating 0 to 3). Cancel stops the deal.</li>"
        "<li><b>Place Morvane.</b> Before the first card of the battle, set the leader in the "
        "Morvane frame: <i>Not played</i>, <i>With attacker</i> or <i>With defender</i>. With "
        "Morvane, a side may answer one Bombard with any card it holds. The frame locks when "
        "the first card is played.</li>"
        "<li><b>Play the attacker's cards.</b> Pick a card in the Attacker list. The program "
        "plays the defender: it must answer with the same card. A defender that answers may "
        "seize the initiative on a roll at or under its tactical rating and play counter-cards, "
        "which the attacker answers from its hand by itself.</li>"
        "<li><b>Read the commentary.</b> The line under the deal summary tells each play, "
        "answer and result. The Defender list shows every card the defender has put down. "
        "<i>View Defender</i> and <i>Hide Defender</i> show or hide the defender's hand.</li>"
        "<li><b>Pursue.</b> When a side cannot answer, it loses and the Casualties window "
        "opens. Press <i>Pursue</i> to roll for both sides' losses in combat units; "
        "<i>Close</i> puts the window away.</li>"
        "</ol>"
        "<p><i>Clear</i> empties the battle; the next <i>Draw</i> deals a new one. Neither "
        "asks anything: the battle they replace stays in the journal.</p>"
        "<h2>The Battle Log</h2>"
        "<p><i>Battle Log</i> keeps every battle of the session with every die roll; "
        "<i>Copy</i> puts the selected lines, or the battle on the board, on the clipboard, and "
        "<i>Save...</i> writes the whole log to a text file.</p>"
        "<h2>The Odds</h2>"
        "<p><i>Odds</i> tells each card's chance of winning the battle, from what the attacker "
        "knows: exact, for the best later play, when the defender's hand is in view; with it "
        "hidden, exact for the best later play from what you will have seen wherever that can "
        "be worked out in two seconds, else exact for a look-ahead rule wherever that can be "
        "worked out in two more (at the next choice the card that would do best were every card "
        "after it the one the defender is least likely to answer, then that card each time), "
        "else simulated from every hand the defender may hold, with a 95% interval, the later "
        "cards following the fixed rule. The status line says which. A row marked <i>level</i> "
        "cannot be told apart from the best at that precision.</p>"
        "<p>A hand once shown stays known for the rest of its battle, and a Pursue in the last "
        "battle's Casualties window, which shows the losses of the deciding card of that "
        "moment, strikes out every hand that would have shown other losses; the search does "
        "not count a later Pursue as a way to learn more.</p>"
        "<h2>Saving and opening a battle</h2>"
        "<p><i>Save Battle</i> keeps the battle on the board, or the last one dealt, in a file "
        "with every card and die roll, wherever a replay stands: the title names the file, with "
        "a mark once the battle changed since, and <i>Save Battle</i> writes to it again "
        "without asking, <i>Save Battle As...</i> asks. Where play went on from a step since, "
        "a save over the file first says which of its moves it drops.</p>"
        "<p><i>Open Battle...</i>, <i>Open Recent Battle</i> or a file dropped on the window "
        "puts such a battle back on the board, once the rules have played it again exactly as "
        "the file says. Over a battle changed since it was saved, these, <i>End</i> and the "
        "title bar's close first ask whether to save it, let the changes go, or cancel.</p>"
        "<h2>Replaying a battle</h2>"
        "<p>An opened battle shows its first step. The replay bar's <i>First</i>, <i>Back</i>, "
        "<i>Forward</i> and <i>Last</i> (Home, Left, Right, End), or a click on a line of the "
        "log (or Return on it), go to any other, the bar saying what each step was. A step only "
        "shows: <i>View Defender</i> and <i>Hide Defender</i> show or hide the hand over it, and "
        "<i>Draw</i> and <i>Clear</i> leave the replay with every move kept.</p>"
        "<p><i>Play on from here</i> (Ctrl+Return), or a card, Pursue, Morvane's place or the "
        "Casualties window's Close, goes on from the step shown with new dice, the moves after "
        "it dropped. <i>Undo Play On</i> (Ctrl+Z) brings them back until the next save or "
        "deal.</p>"
        "<h2>Reviewing a battle</h2>"
        "<p><i>Review Battle</i> lists each choice with the attacker's chance of winning the "
        "battle with the card played and with the best card, from what it knew then, and picks "
        "out in bold the choices where another card was clearly better. Each choice is worked out "
        "as the Odds work it out there: exact for the best later play; where that could not "
        "be worked out within two seconds, exact for the look-ahead rule, marked "
        "\"look-ahead\"; where neither could, marked \"about\": simulated to within a point "
        "with a fixed rule for the later cards (the tooltip gives its interval). Rounds the "
        "defender led are not listed, since the "
        "attacker's answer there is not its choice; rows played on after a replay are marked. "
        "A click on a row (or Return on it) replays it at that card.</p>"
        "<h2>Planning a battle, and the evening</h2>"
        "<p><i>Plan Battle</i> tells what a battle is worth before the deal: for the four "
        "numbers Draw asks for and Morvane's place, over every deal and every roll, the "
        "attacker's chance of winning and both sides' expected losses with their 95% "
        "intervals, and how often each loss comes. With one or two attacker cards every deal is "
        "worked out exactly, for the best first card; larger battles are simulated, the "
        "attacker playing by the rule the tab names. Below, the chart gives the attacker's "
        "chance for every pair of hand sizes; Return or a click on a cell takes its numbers. "
        "<i>Deal This Battle</i> deals it. <i>Evening</i> lists each battle of the session with "
        "what it was worth, its result and losses, and the luck summed over the decided "
        "battles. The same figures come from <tt>halvory --plan</tt> and <tt>halvory "
        "--chart</tt>.</p>"
        "<h2>The journal</h2>"
        "<p>While Halvory runs, the session is kept in a journal under ~/.local/state/halvory "
        "(or $XDG_STATE_HOME/halvory), with the file each battle was saved to. A session left "
        "by a Halvory that ended without closing, or whose window was closed with a battle in "
        "progress, is offered back at the next start, and is let go only by <i>Discard</i>; a "
        "resumed session names its file again. Where no journal can be written (a full disk), "
        "the session is kept in memory and written whole as soon as there is room. <i>End</i> "
        "quits Halvory.</p>"
        "<h2>Keys</h2>"
        "<table cellpadding='2' cellspacing='0'>"
        "<tr><td>Ctrl+N</td><td>Draw: deal a new battle</td></tr>"
        "<tr><td>Ctrl+L</td><td>Battle Log</td></tr>"
        "<tr><td>Ctrl+K</td><td>Odds</td></tr>"
        "<tr><td>Ctrl+P</td><td>Plan Battle</td></tr>"
        "<tr><td>Ctrl+E</td><td>Evening</td></tr>"
        "<tr><td>Ctrl+S</td><td>Save Battle</td></tr>"
        "<tr><td>Ctrl+Shift+S</td><td>Save Battle As</td></tr>"
        "<tr><td>Ctrl+O</td><td>Open Battle</td></tr>"
        "<tr><td>Ctrl+R</td><td>Review Battle</td></tr>"
        "<tr><td>Home, Left, Right, End</td><td>in a replay: the first step, one back, one "
        "on, the last</td></tr>"
        "<tr><td>Ctrl+Return</td><td>in a replay: play on from the step shown</td></tr>"
        "<tr><td>Ctrl+Z</td><td>Undo Play On</td></tr>"
        "<tr><td>Ctrl++, Ctrl+-, Ctrl+0</td><td>View: zoom the board and the Casualties "
        "window in, out, or back to their actual size</td></tr>"
        "<tr><td>F1</td><td>this Help</td></tr>"
        "<tr><td>Ctrl+Q</td><td>End, after a question</td></tr>"
        "<tr><td>F10</td><td>the menu bar; then the arrows</td></tr>"
        "<tr><td>Alt+E, Alt+P, Alt+V</td><td>End, the Play menu and the View menu; in a menu, "
        "the underlined "
        "letter of each item</td></tr>"
        "<tr><td>Down, Enter</td><td>in the Attacker list: open it, then play the card "
        "highlighted</td></tr>"
        "<tr><td>A card's name</td><td>in the Attacker list: typed, it opens the list at that "
        "card; Enter plays it</td></tr>"
        "<tr><td>Down, Up, Enter</td><td>in the Casualties window, after a deal made from it: "
        "the Attacker list shows the next card or the one before, and Enter plays the card "
        "shown</td></tr>"
        "</table>"
        "<p><i>Odds</i>, <i>Battle Log</i>, <i>Review</i>, <i>Plan</i> and <i>Evening</i> are "
        "the five tabs of the panel on "
        "the right of "
        "the window; drag its title to float it, and double-click the title to dock it "
        "again.</p>"
        "<h2>The battle cards</h2>"
        "<p>The deck holds 64 cards:</p>"
        "<table border='1' cellpadding='3' cellspacing='0'>"
        "<tr><th>Card</th><th>In the deck</th><th>When it decides the battle</th></tr>"
        "<tr><td>Frontal Assault</td><td>15</td><td>the winner loses a unit too</td></tr>"
        "<tr><td>Flank Left</td><td>14</td><td>ordinary losses</td></tr>"
        "<tr><td>Flank Right</td><td>14</td><td>ordinary losses</td></tr>"
        "<tr><td>Probe</td><td>7</td><td>the loser loses 2 units fewer</td></tr>"
        "<tr><td>Envelopment</td><td>7</td><td>the loser loses a unit more</td></tr>"
        "<tr><td>Bombard</td><td>7</td><td>the loser loses a unit fewer</td></tr>"
        "</table>"
        "<p>Ordinary losses for the loser are 1 unit on a roll of 1 to 3, 2 on 4 or 5, and 3 "
        "on a 6.</p>");
}
