// SPDX-License-Identifier: GPL-3.0-or-later
#include "battle/session.h"

#include "battle/casualties.h"
#include "battle/rules.h"
#include "runtime/replay_random.h"

#include <algorithm>

namespace battle {

std::string Session::ShowingPrompts::InputBox(std::string_view message, std::string_view title,
                                              std::string_view defaultReply) {
    session_.show();
    return prompts_.InputBox(message, title, defaultReply);
}

int Session::ShowingPrompts::MsgBox(std::string_view message, int style, std::string_view title) {
    session_.show();
    return prompts_.MsgBox(message, style, title);
}

Session::Session(runtime::Prompts& prompts, std::unique_ptr<runtime::RandomSource> random)
    : prompts_(prompts, *this), random_(std::move(random)), recorded_(*random_) {
    listeners_.add(&log_);
    listeners_.add(&record_);
}

void Session::load() {
    Form_Load(state_, recorded_);
    show();
}

bool Session::Draw() {
    live();
    // What the deal carries over from the battle before.
    BattleFile file;
    file.program = HALVORY_VERSION;
    file.attackCard = state_.Cards.AttackCard;
    file.defenderCard = state_.DefenderCard;
    file.decidingCard = state_.Cards.DecidingCard;
    file.matched = state_.Matched;
    const bool dealt = battle::Draw(state_, prompts_, recorded_, listeners_);
    // The counts and ratings as Draw left them stored: those of the deal, or of the replies it
    // converted before one did not.
    file.attackerCount = state_.AttackerCount;
    file.defenderCount = state_.DefenderCount;
    file.attackerTactical = state_.AttackerTactical;
    file.defenderTactical = state_.DefenderTactical;
    JournalRecord record;
    record.kind = dealt ? JournalRecord::Kind::kDeal : JournalRecord::Kind::kCancelled;
    if (dealt) {
        file.deck = state_.Deck;
        file_ = file;
    }
    record.battle = std::move(file);
    tell(record);
    show();
    return dealt;
}

void Session::Clear() {
    live();
    ClearBattle(state_, listeners_);
    JournalRecord record;
    record.kind = JournalRecord::Kind::kClear;
    tell(record);
    show();
}

bool Session::choose(int index) {
    live();
    if (!state_.cmbAttacker.Enabled || index < 0 || index >= state_.cmbAttacker.ListCount()) {
        return false;
    }
    state_.cmbAttacker.select(index);
    auto play = BattleFile::Action::of(BattleFile::Action::Kind::kPlay);
    play.card = state_.cmbAttacker.List(index);
    const std::size_t put = state_.cmbDefender.cards().size();
    recorded_.record();
    cmbAttacker_Click(state_, recorded_, listeners_);
    const std::vector<Card> defender = state_.cmbDefender.cards();
    play.defender.assign(defender.begin() + static_cast<long>(put), defender.end());
    Seen seen;
    seen.attackerList = state_.cmbAttacker.cards();
    seen.defenderList = state_.cmbDefender.cards();
    seen.attackerListEnabled = state_.cmbAttacker.Enabled;
    seen.round = state_.Cards.RoundNo;
    seen.decided = state_.decided;
    std::vector<float> draws = recorded_.stop();
    for (float number : draws) {
        play.faces.push_back(runtime::faceOf(number));
    }
    note(std::move(play));
    record_.chosen(index, std::move(draws), std::move(seen));
    show();
    return true;
}

void Session::chooseLeader(Leader option) {
    live();
    if (state_.fraMorvaneEnabled) {
        state_.leaderOption = option;
        auto leader = BattleFile::Action::of(BattleFile::Action::Kind::kLeader);
        leader.leader = option;
        note(leader);
    }
    show();
}

void Session::viewDefender() {
    live();
    state_.lblDefenderHand.Visible = true;
    note(BattleFile::Action::of(BattleFile::Action::Kind::kView));
    show();
}

void Session::hideDefender() {
    live();
    state_.lblDefenderHand.Visible = false;
    note(BattleFile::Action::of(BattleFile::Action::Kind::kHide));
    show();
}

void Session::pursue() {
    live();
    recorded_.record();
    casualties::cmdPursue_Click(state_, recorded_, listeners_);
    auto pursue = BattleFile::Action::of(BattleFile::Action::Kind::kPursue);
    for (float number : recorded_.stop()) {
        pursue.faces.push_back(runtime::faceOf(number));
    }
    note(std::move(pursue));
    show();
}

void Session::closeCasualties() {
    live();
    const bool open = state_.fmCasualty.loaded;
    casualties::cmdClose_Click(state_, prompts_);
    if (open && !state_.fmCasualty.loaded) {
        note(BattleFile::Action::of(BattleFile::Action::Kind::kClose));
    }
    show();
}

void Session::casualtiesClosed() {
    live();
    if (state_.fmCasualty.loaded) {
        note(BattleFile::Action::of(BattleFile::Action::Kind::kClose));
    }
    casualties::Unload(state_);
    show();
}

std::optional<FileError> Session::open(const BattleFile& file) {
    {
        State apart;
        if (auto fault = replayBattle(file, apart, BattleObserver::nobody())) {
            return fault;
        }
    }
    live();
    {
        JournalRecord record;
        record.kind = JournalRecord::Kind::kOpen;
        record.battle = file;
        tell(record);
    }
    replay_ = Replay{file, log_, {}, 0};
    // Played once to the end, to know where each step's lines end; then shown at the deal.
    rebuild(file.actions.size() + 1);
    replay_->step = 0;
    rebuild(1);
    show();
    return std::nullopt;
}

void Session::rebuild(std::size_t steps) {
    const BattleFile& file = replay_->file;
    const bool counting = replay_->logEnds.empty();
    quiet_ = true;
    log_.restore(replay_->before);
    dealBattle(file, state_, listeners_);
    file_ = file;
    file_->program = HALVORY_VERSION;
    file_->actions.clear();
    if (counting) {
        replay_->logEnds.push_back(log_.count());
    }
    for (std::size_t i = 0; i + 1 < steps && i < file.actions.size(); ++i) {
        JournalRecord record;
        record.kind = JournalRecord::Kind::kAction;
        record.action = file.actions[i];
        (void)play(record);  // the file was played apart and found sound
        if (counting) {
            replay_->logEnds.push_back(log_.count());
        }
    }
    quiet_ = false;
}

void Session::replayTo(std::size_t step) {
    if (!replay_) {
        return;
    }
    replay_->step = std::min(step, replay_->logEnds.size() - 1);
    JournalRecord record;
    record.kind = JournalRecord::Kind::kStep;
    record.step = replay_->step;
    tell(record);
    rebuild(replay_->step + 1);
    show();
}

std::optional<std::size_t> Session::stepOfLine(std::size_t line) const {
    if (!replay_ || line < replay_->before.count()) {
        return std::nullopt;
    }
    for (std::size_t step = 0; step < replay_->logEnds.size(); ++step) {
        if (line < replay_->logEnds[step]) {
            return step;
        }
    }
    return std::nullopt;
}

void Session::playOn() {
    if (replay_) {
        JournalRecord record;
        record.kind = JournalRecord::Kind::kPlayOn;
        tell(record);
    }
    replay_.reset();
    show();
}

bool Session::play(const JournalRecord& record) {
    using Kind = JournalRecord::Kind;
    switch (record.kind) {
        case Kind::kDeal: {
            // As Draw deals, with the deck its shuffle left.
            dealOnto(record.battle, state_, listeners_);
            file_ = record.battle;
            file_->actions.clear();
            return true;
        }
        case Kind::kCancelled:
            ClearBattle(state_, listeners_);
            storeCounts(record.battle, state_);
            return true;
        case Kind::kClear:
            Clear();
            return true;
        case Kind::kOpen:
            return !open(record.battle);
        case Kind::kStep:
            if (!replay_ || record.step >= replay_->logEnds.size()) {
                return false;
            }
            replayTo(record.step);
            return true;
        case Kind::kPlayOn:
            playOn();
            return true;
        case Kind::kAction:
            break;
    }
    const BattleFile::Action& action = record.action;
    std::vector<float> numbers;
    for (int face : action.faces) {
        numbers.push_back(runtime::dieNumber(face));
    }
    runtime::ReplayRandom faces;
    faces.replay(numbers);
    recorded_.setSource(faces);
    bool played = true;
    using Act = BattleFile::Action::Kind;
    switch (action.kind) {
        case Act::kLeader:
            played = state_.fraMorvaneEnabled;
            chooseLeader(action.leader);
            break;
        case Act::kPlay: {
            const std::vector<Card> listed = state_.cmbAttacker.cards();
            const std::vector<Card> before = state_.cmbDefender.cards();
            played = choose(static_cast<int>(std::find(listed.begin(), listed.end(), action.card) -
                                             listed.begin()));
            const std::vector<Card> after = state_.cmbDefender.cards();
            played = played && after.size() >= before.size() &&
                     std::vector<Card>(after.begin() + static_cast<long>(before.size()),
                                       after.end()) == action.defender;
            break;
        }
        case Act::kView:
            viewDefender();
            break;
        case Act::kHide:
            hideDefender();
            break;
        case Act::kPursue:
            played = state_.fmCasualty.loaded;
            pursue();
            break;
        case Act::kClose:
            played = state_.fmCasualty.loaded;
            casualtiesClosed();
            break;
    }
    played = played && faces.endReplay();
    recorded_.setSource(*random_);
    return played;
}

std::optional<FileError> Session::resume(const std::vector<JournalRecord>& records) {
    resuming_ = true;
    for (const JournalRecord& record : records) {
        if (!play(record)) {
            resuming_ = false;
            show();
            return FileError{record.line, "the rules do not play this record as the journal says"};
        }
    }
    resuming_ = false;
    show();
    return std::nullopt;
}

void Session::resume(const State& state) {
    state_ = state;
    record_.cleared();
    show();
}

Situation Session::situation() const {
    return record_.now(state_.cmbAttacker.cards(), state_.cmbAttacker.Enabled, state_.leaderOption,
                       state_.lblDefenderHand.Visible);
}

}  // namespace battle
