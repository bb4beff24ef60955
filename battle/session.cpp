// SPDX-License-Identifier: GPL-3.0-or-later
#include "battle/session.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "battle/casualties.h"
#include "battle/executor.h"
#include "battle/rules.h"
#include "battle/step_words.h"

namespace battle {

// Keeps a battle as a list of steps, a move with the state and the log mark after it, so that
// going back to a step means copying its state, not playing up to it again. The commands draft a
// move and give it to execute, which alone appends new steps. While shown_ is set, state_ holds a
// copy of an earlier step and the live board stays in the last one. Playing on moves the later
// steps into undo_, from where they can come back. A resumed journal runs through these same
// methods, so its entries must come in the order they were written.
std::string Session::ShowingPrompts::InputBox(std::string_view message, std::string_view title,
                                              std::string_view defaultReply) {
    // The board is shown first because the question waits for its reply, and what lies under it
    // would otherwise be out of date.
    session_.show();
    return prompts_.InputBox(message, title, defaultReply);
}

int Session::ShowingPrompts::MsgBox(std::string_view message, int style, std::string_view title) {
    session_.show();
    return prompts_.MsgBox(message, style, title);
}

// The prompts are layered: prompts_ shows the board and asks presets_, which was built over the
// caller's prompts.
Session::Session(runtime::Prompts& prompts, std::unique_ptr<runtime::RandomSource> random)
    : presets_(prompts), prompts_(presets_, *this), random_(std::move(random)) {
    listeners_.add(&log_);
    // The argument is the index of the new line, so index 0 means one line to show. During a
    // replay the log stays cut at the step shown.
    log_.onAdd([this](std::size_t line) {
        if (!shown_) {
            showLog(line + 1);
        }
    });
    log_.onRewind([this](std::size_t lines) { showLog(lines); });
}

const std::vector<Session::Step>& Session::noSteps() {
    static const std::vector<Step> kNone;
    return kNone;
}

void Session::load() {
    Form_Load(state_, *random_);
    show();
}

// Returns why the move does not apply, or nothing once it is done.
std::optional<std::string> Session::execute(const Move& move) {
    {
        // Tried on a copy with nobody listening: a refused move leaves the board, the steps, the
        // journal and the log as they were.
        State trial = state_;
        if (auto why = apply(move, trial, BattleObserver::nobody())) {
            return why;
        }
    }
    // A deal becomes step 0 of a new list, and what belonged to the battle before goes with its
    // steps. A Clear or a cancelled Draw is appended instead, so the battle it ended can still be
    // replayed.
    if (move.deals()) {
        steps_.clear();
        dealt_ = true;
        playedOnFrom_.reset();
        undo_.reset();
        kept_.reset();
        // Taken before the deal is applied, so that the lines the deal writes count as the
        // battle's own.
        firstLine_ = log_.count();
        // serials_ only counts up, while undoing a play on sets serial_ back. With serial 3, a
        // play on gives 4, its undo 3 again, and the next play on 5, so no two courses of a battle
        // share a number.
        serial_ = ++serials_;
    }
    tell(JournalEntry::of(move));
    (void)apply(move, state_, listeners_);  // it applied on the copy: it applies here
    steps_.push_back({move, state_, log_.mark()});
    return std::nullopt;
}

bool Session::Draw(const std::vector<std::string>& answers) {
    presets_.preset(answers);
    const bool dealt = Draw();
    // Cleared whether or not the Draw dealt, so that no answer left over reaches a later question.
    presets_.clear();
    return dealt;
}

bool Session::Draw() {
    leaveReplay();
    // The board is cleared before the first question opens over it.
    (void)execute(Move::of(Move::Kind::kClear));
    // The questions fill a copy. The replies reach state_ only through a move, cancelled or deal,
    // which a journal can apply again without asking.
    State asked = state_;
    if (!askCounts(asked, prompts_)) {
        // What the replies left stored stays, as a Draw leaves it.
        Move cancelled = Move::of(Move::Kind::kCancelled);
        cancelled.attackerCount = asked.AttackerCount;
        cancelled.defenderCount = asked.DefenderCount;
        cancelled.attackerTactical = asked.AttackerTactical;
        cancelled.defenderTactical = asked.DefenderTactical;
        (void)execute(cancelled);
        show();
        return false;
    }
    (void)execute(draftDeal(asked, *random_));
    show();
    return true;
}

// Leaves a replay instead of playing on from it: the steps after the one shown are kept, and the
// Clear follows the last of them.
void Session::Clear() {
    leaveReplay();
    (void)execute(Move::of(Move::Kind::kClear));
    show();
}

// The index counts from 0 and is checked against the board as shown. False means that nothing was
// done.
bool Session::choose(int index) {
    if (!state_.cmbAttacker.Enabled || index < 0 || index >= state_.cmbAttacker.ListCount()) {
        return false;
    }
    // The dice are drawn while the move is drafted and travel in it as faces; execute is given no
    // random source. Its trial, its real run and a later resume therefore all see the same rolls.
    live();
    (void)execute(draftPlay(state_, index, *random_));
    show();
    return true;
}

void Session::chooseLeader(Leader option) {
    if (state_.fraMorvaneEnabled) {
        live();
        Move leader = Move::of(Move::Kind::kLeader);
        leader.leader = option;
        (void)execute(leader);
    }
    show();
}

// Over a replay this is no move: it changes how the step is shown and adds nothing to the battle.
// On the live board it is a step like any other.
void Session::viewDefender() {
    if (shown_) {
        showDefenderOver(true);
        return;
    }
    (void)execute(Move::of(Move::Kind::kView));
    show();
}

void Session::hideDefender() {
    if (shown_) {
        showDefenderOver(false);
        return;
    }
    (void)execute(Move::of(Move::Kind::kHide));
    show();
}

// Needs a replay, as shown_ is read unchecked. Only the copy in state_ changes, not the stored
// step; shownDefender_ carries the choice over to the other steps the replay goes to.
void Session::showDefenderOver(bool shown) {
    shownDefender_ = shown;
    JournalEntry entry = JournalEntry::replayAt(*shown_);
    entry.defenderShown = shown;
    tell(entry);
    state_.lblDefenderHand.Visible = shown;
    show();
}

void Session::leaveReplay() {
    if (!shown_) {
        return;
    }
    tell(JournalEntry::of(JournalEntry::Kind::kLeave));
    shown_.reset();
    shownDefender_.reset();
    // There is a last step, since a replay starts only in a battle with steps. It may lie past the
    // battle's end, such as a Clear made after it. The caller shows the board.
    state_ = steps_.back().after;
    showLog(log_.count());
}

void Session::pursue() {
    if (state_.fmCasualty.loaded) {
        live();
        (void)execute(draftPursue(state_, *random_));
    }
    show();
}

void Session::closeCasualties() {
    if (state_.fmCasualty.loaded) {
        // The question is put to a copy, and the window counts as closed only if the copy's did. A
        // refusal thus adds no step and does not end a replay.
        State asked = state_;
        casualties::cmdClose_Click(asked, prompts_);
        if (!asked.fmCasualty.loaded) {
            live();
            (void)execute(Move::of(Move::Kind::kClose));
        }
    }
    show();
}

// Asks nothing, unlike closeCasualties: the close becomes a move at once.
void Session::casualtiesClosed() {
    if (state_.fmCasualty.loaded) {
        live();
        (void)execute(Move::of(Move::Kind::kClose));
    }
    show();
}

bool Session::inProgress() const {
    if (state_.cmbAttacker.ListCount() == 0 || !state_.cmbAttacker.Enabled) {
        return false;
    }
    // How many steps count, the one shown included: a replay at step 2 gives 3. With no steps,
    // size() - 1 wraps round and adding 1 brings it back to 0, so the loop below does not run.
    const std::size_t shown = shown_.value_or(steps_.size() - 1) + 1;
    bool played = false;
    for (std::size_t i = 1; dealt_ && i < shown && i < steps_.size(); ++i) {
        played = played || steps_[i].move.kind == Move::Kind::kPlay;
    }
    // decided alone is not enough, as a deal can start with the last battle's decision still
    // standing. It counts once a card of this battle was played.
    return !(played && state_.decided);
}

// Counts the deal and what follows it up to the first Clear or cancelled Draw, that one left out:
// a deal, two plays and a Clear make 3. dealt_ stays true after a Clear, so the finished battle
// keeps its length.
std::size_t Session::battleLength() const {
    if (!dealt_) {
        return 0;
    }
    for (std::size_t i = 1; i < steps_.size(); ++i) {
        if (steps_[i].move.endsBattle()) {
            return i;
        }
    }
    return steps_.size();
}

std::optional<BattleFile> Session::battleFile() const {
    if (!dealt_) {
        return std::nullopt;
    }
    BattleFile file;
    file.program = HALVORY_VERSION;
    for (std::size_t i = 0; i < battleLength(); ++i) {
        file.moves.push_back(steps_[i].move);
    }
    return file;
}

std::optional<FileError> Session::open(const BattleFile& file) {
    // Checked before anything is touched, so a file at fault leaves the session as it was.
    if (auto fault = checkBattle(file)) {
        return fault;
    }
    live();
    tell(JournalEntry::of(JournalEntry::Kind::kOpened));
    listeners_.opened();
    for (const Move& move : file.moves) {
        (void)execute(move);
    }
    // Shown at its deal.
    replayTo(0);
    return std::nullopt;
}

void Session::replayTo(std::size_t step) {
    const std::size_t steps = battleLength();
    if (steps == 0) {
        return;
    }
    // A step past the end shows the last one: 9 in a battle of 5 steps becomes 4.
    shown_ = std::min(step, steps - 1);
    JournalEntry entry = JournalEntry::replayAt(*shown_);
    entry.defenderShown = shownDefender_;
    tell(entry);
    state_ = steps_[*shown_].after;
    // Laid over the copy after it is taken, or the step's own setting would win.
    if (shownDefender_) {
        state_.lblDefenderHand.Visible = *shownDefender_;
    }
    showLog(steps_[*shown_].mark.lines);
    show();
}

std::string Session::stepWords(std::size_t step) const {
    if (step >= battleLength()) {
        return {};
    }
    // The words need the board before the move. The deal has no step before it and gets its own
    // result.
    return battle::stepWords(steps_[step].move,
                             step == 0 ? steps_[0].after : steps_[step - 1].after);
}

std::optional<std::size_t> Session::stepOfLine(std::size_t line) const {
    if (!shown_ || line < firstLine_) {
        return std::nullopt;
    }
    for (std::size_t step = 0; step < battleLength(); ++step) {
        if (line < steps_[step].mark.lines) {
            return step;
        }
    }
    return std::nullopt;
}

std::optional<Session::Lines> Session::stepLines() const {
    if (!shown_) {
        return std::nullopt;
    }
    // From the mark before to the step's own, the end not included. A step that wrote nothing
    // gives an empty range.
    const std::size_t first = *shown_ == 0 ? firstLine_ : steps_[*shown_ - 1].mark.lines;
    return Lines{first, steps_[*shown_].mark.lines};
}

void Session::playOn() {
    if (!shown_) {
        return;
    }
    tell(JournalEntry::of(JournalEntry::Kind::kPlayOn));
    const std::size_t kept = *shown_;
    // Gathered before anything is cut, as the serial, the log's tail and playedOnFrom_ all change
    // below. From step 2 of 6, steps 3 to 5 are moved in here and the resize then removes their
    // emptied places.
    Undo undo{kept,
              {std::make_move_iterator(steps_.begin() + static_cast<std::ptrdiff_t>(kept) + 1),
               std::make_move_iterator(steps_.end())},
              playedOnFrom_,
              serial_,
              log_.tail(steps_[kept].mark)};
    // Keeps the earliest step play went on from: 5 and then 3 gives 3, and a later 7 leaves it at
    // 3.
    playedOnFrom_ = std::min(kept, playedOnFrom_.value_or(kept));
    shown_.reset();
    const std::optional<bool> defender = std::exchange(shownDefender_, std::nullopt);
    steps_.resize(kept + 1);
    state_ = steps_.back().after;
    log_.rewind(steps_.back().mark);
    log_.playedOn(kept);
    serial_ = ++serials_;
    // Replaces an earlier undo, so just the latest play on can be taken back.
    undo_ = std::move(undo);
    // The hand as View or Hide left it over the step stays so: a move of its own, which a
    // journal being resumed holds already.
    if (defender && *defender != state_.lblDefenderHand.Visible && !resuming_) {
        (void)execute(Move::of(*defender ? Move::Kind::kView : Move::Kind::kHide));
    }
    show();
}

// The moves that undoing would lose, a View or Hide added by playOn itself among them. Played on
// from step 2 and now 5 steps long: 5 - 3 = 2. Zero when there is nothing to undo.
std::size_t Session::playedSincePlayOn() const {
    return undo_ ? steps_.size() - (undo_->step + 1) : 0;
}

void Session::undoPlayOn() {
    if (!undo_) {
        return;
    }
    tell(JournalEntry::of(JournalEntry::Kind::kUndo));
    // Moved to a local first, because the reset below destroys what undo_ holds.
    Undo undo = std::move(*undo_);
    undo_.reset();
    shownDefender_.reset();
    // Cuts the moves made since the play on, which are not kept anywhere, and then puts the
    // dropped ones back in their old order.
    steps_.resize(undo.step + 1);
    for (Step& step : undo.dropped) {
        steps_.push_back(std::move(step));
    }
    log_.restore(steps_[undo.step].mark, undo.log);
    playedOnFrom_ = undo.playedOnFrom;
    // The old serial returns with the old moves, so a battle kept under it compares by length
    // alone again.
    serial_ = undo.serial;
    // Back in the replay, at the step it went on from.
    shown_ = undo.step;
    state_ = steps_[undo.step].after;
    showLog(steps_[undo.step].mark.lines);
    show();
}

// Keeping the battle gives up the undo of a play on, even where no battle is dealt and nothing
// else happens.
void Session::keptIn(std::string path) {
    undo_.reset();
    if (!dealt_) {
        return;
    }
    std::vector<Move> moves;
    for (std::size_t i = 0; i < battleLength(); ++i) {
        moves.push_back(steps_[i].move);
    }
    // Told before the next line, which moves path away.
    tell(JournalEntry::file(path));
    kept_ = Kept{std::move(path), serial_, std::move(moves)};
}

// How many moves from the deal on are equal in both. kept_ must be set, as it is read unchecked.
std::size_t Session::sharedWithKept() const {
    // The same move, wherever it was read from.
    const auto same = [](Move a, const Move& b) {
        // a is a copy, so setting its line leaves the kept move alone.
        a.line = b.line;
        return a == b;
    };
    std::size_t shared = 0;
    while (shared < kept_->moves.size() && shared < battleLength() &&
           same(kept_->moves[shared], steps_[shared].move)) {
        ++shared;
    }
    return shared;
}

// Kept with 5 moves, played on from step 2 and given two more, the battle has 5 again under a new
// serial. If those two differ, 3 are shared and it counts as changed; if they are the same, 5 are
// shared and it does not.
bool Session::changedSinceKept() const {
    // Within one serial the battle only grows: its length tells. Play on since may have put
    // other moves in place, or the same ones again.
    return kept_ && (kept_->moves.size() != battleLength() ||
                     (kept_->serial != serial_ && sharedWithKept() != battleLength()));
}

std::optional<Session::Dropped> Session::droppedSinceKept() const {
    if (!kept_) {
        return std::nullopt;
    }
    const std::size_t shared = sharedWithKept();
    // All kept moves are still there: a battle that only grew has dropped nothing.
    if (shared == kept_->moves.size()) {
        return std::nullopt;
    }
    // The number of kept moves gone and the last step still shared: 5 kept and 3 shared give 2 and
    // 2. With none shared the step is 0, as 0 - 1 would wrap.
    return Dropped{kept_->moves.size() - shared, shared == 0 ? 0 : shared - 1};
}

// Stops at the first entry at fault, and what went before it stays applied. applied may be null;
// otherwise it receives the entries that went through, in order.
std::optional<FileError> Session::resume(const std::vector<JournalEntry>& entries,
                                         std::vector<JournalEntry>* applied) {
    // Keeps playOn from adding its own View or Hide, which the journal has as an entry of its own
    // and which would otherwise be applied twice.
    resuming_ = true;
    std::optional<FileError> fault;
    for (JournalEntry entry : entries) {
        switch (entry.kind) {
            case JournalEntry::Kind::kMove:
                if (entry.startFromBoard) {
                    // The earlier spelling's deal: what it carried, on the board as it stands.
                    Start start = startOf(state_);
                    start.attackCard = entry.move.start.attackCard;
                    start.defenderCard = entry.move.start.defenderCard;
                    start.decidingCard = entry.move.start.decidingCard;
                    start.matched = entry.move.start.matched;
                    entry.move.start = start;
                    // The start is now complete, so the entry passed on in applied no longer
                    // depends on the board.
                    entry.startFromBoard = false;
                }
                if (auto why = execute(entry.move)) {
                    fault = FileError{entry.line, std::move(*why)};
                }
                break;
            case JournalEntry::Kind::kReplay:
                // Refused here because replayTo would quietly take the last step instead. With no
                // battle the length is 0 and no step passes.
                if (entry.step >= battleLength()) {
                    fault = FileError{entry.line, "the replay's step is beyond its battle"};
                } else {
                    // Set first, as replayTo reads it.
                    shownDefender_ = entry.defenderShown;
                    replayTo(entry.step);
                }
                break;
            case JournalEntry::Kind::kPlayOn:
                if (!shown_) {
                    fault = FileError{entry.line, "play goes on from a replay, but none is shown"};
                } else {
                    playOn();
                }
                break;
            case JournalEntry::Kind::kUndo:
                if (!undo_) {
                    fault = FileError{entry.line, "a play on is undone, but none can be"};
                } else {
                    undoPlayOn();
                }
                break;
            case JournalEntry::Kind::kLeave:
                if (!shown_) {
                    fault = FileError{entry.line, "a replay is left, but none is shown"};
                } else {
                    leaveReplay();
                }
                break;
            case JournalEntry::Kind::kFile:
                keptIn(entry.path);
                break;
            case JournalEntry::Kind::kOpened:
                // Only announces the battle; its deal and moves come as entries of their own.
                listeners_.opened();
                break;
        }
        if (fault) {
            break;
        }
        // The live handlers end a replay before their move: so does a journal of them.
        if (entry.kind == JournalEntry::Kind::kMove && shown_) {
            fault = FileError{entry.line, "a move is made while a replay is shown"};
            break;
        }
        if (applied != nullptr) {
            applied->push_back(std::move(entry));
        }
    }
    resuming_ = false;
    show();
    return fault;
}

namespace {

std::size_t heapOf(const Move& move) {
    // Capacity, not size, is what the vectors hold on the heap.
    return move.faces.capacity() * sizeof(int) + move.defender.capacity() * sizeof(Card);
}

}  // namespace

std::size_t Session::movesMemory() const {
    std::size_t bytes = steps_.capacity() * sizeof(Step);
    for (const Step& step : steps_) {
        bytes += heapOf(step.move) + step.mark.hidden.capacity();
    }
    return bytes;
}

// Takes over a bare state with no moves behind it. With dealt_ false there is nothing to replay or
// save until the next deal.
void Session::resume(const State& state) {
    shown_.reset();
    shownDefender_.reset();
    steps_.clear();
    dealt_ = false;
    playedOnFrom_.reset();
    undo_.reset();
    kept_.reset();
    serial_ = ++serials_;
    state_ = state;
    show();
}

// Gathers what the attacker could know at the step: its own hand, the choices so far with what
// each showed, and the defender's hand only if it was in view.
Situation Session::situationAt(std::size_t step, std::optional<bool> defenderShown) const {
    Situation situation;
    if (!dealt_ || steps_.empty()) {
        situation.attackerListEnabled = false;
        return situation;
    }
    // Limited by all steps, not by the battle's length, so that a step after a Clear reaches the
    // check below.
    step = std::min(step, steps_.size() - 1);
    for (std::size_t i = 1; i <= step; ++i) {
        if (steps_[i].move.endsBattle()) {
            situation.attackerListEnabled = false;
            return situation;  // cleared: no battle to give odds for
        }
    }
    const Move& deal = steps_[0].move;
    const State& dealt = steps_[0].after;
    // Hand slots count from 1.
    for (int i = 1; i <= deal.attackerCount; ++i) {
        situation.attackerDealt.push_back(dealt.Cards.AttackerHand[i]);
    }
    situation.defenderCount = deal.defenderCount;
    situation.attackerTactical = deal.attackerTactical;
    situation.defenderTactical = deal.defenderTactical;
    situation.attackCard = deal.start.attackCard;
    situation.defenderCard = deal.start.defenderCard;
    situation.decidingCard = deal.start.decidingCard;
    situation.matched = deal.start.matched;
    std::optional<Leader> leader;
    for (std::size_t i = 1; i <= step; ++i) {
        const Move& move = steps_[i].move;
        // Noted with the choice before it. A pursuit made before the battle's first card has no
        // choice to belong to and is passed over.
        if (move.kind == Move::Kind::kPursue && !situation.history.empty() && !move.faces.empty()) {
            // The last battle's window, pursued between two choices of this one.
            const CasualtyBoard& shown = steps_[i].after.fmCasualty;
            Move pursue = Move::of(Move::Kind::kPursue);
            pursue.faces = move.faces;
            situation.history.back().seen.pursued.push_back(
                {std::move(pursue), {shown.LoserLoss, shown.WinnerLoss}});
            continue;
        }
        if (move.kind != Move::Kind::kPlay) {
            continue;
        }
        const State& before = steps_[i - 1].after;
        const State& after = steps_[i].after;
        if (!leader) {
            // Morvane stands where the options put it as the battle's first card goes down.
            leader = before.leaderOption;
        }
        // The move as the attacker saw it: where a file was read from plays no part.
        Choice choice;
        choice.move = Move::of(Move::Kind::kPlay);
        choice.move.card = move.card;
        choice.move.faces = move.faces;
        choice.move.defender = move.defender;
        choice.seen.attackerList = after.cmbAttacker.cards();
        choice.seen.defenderList = after.cmbDefender.cards();
        choice.seen.attackerListEnabled = after.cmbAttacker.Enabled;
        choice.seen.round = after.Cards.RoundNo;
        choice.seen.decided = after.decided;
        situation.history.push_back(std::move(choice));
    }
    const State& now = steps_[step].after;
    // With no card played yet, the option can still change, so the step's own is taken.
    situation.leader = leader.value_or(now.leaderOption);
    situation.attackerList = now.cmbAttacker.cards();
    situation.attackerListEnabled = now.cmbAttacker.Enabled;
    // A hand once shown in this battle stays known, hidden again or not.
    const bool inView = defenderShown.value_or(now.lblDefenderHand.Visible);
    bool seen = deal.start.defenderInView || dealt.lblDefenderHand.Visible || inView;
    for (std::size_t i = 1; i <= step; ++i) {
        seen = seen || steps_[i].move.kind == Move::Kind::kView;
    }
    if (seen) {
        for (int i = 1; i <= deal.defenderCount; ++i) {
            situation.defenderDealt.push_back(dealt.Cards.DefenderHand[i]);
        }
        // True for a hand known from an earlier look but hidden at this step; false while it is in
        // view.
        situation.defenderSeen = !inView;
    }
    return situation;
}

}  // namespace battle
