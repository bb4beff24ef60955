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
    // What the deal carries over from the battle before.
    BattleFile file;
    file.program = HALVORY_VERSION;
    file.attackCard = state_.Cards.AttackCard;
    file.defenderCard = state_.DefenderCard;
    file.decidingCard = state_.Cards.DecidingCard;
    file.matched = state_.Matched;
    const bool dealt = battle::Draw(state_, prompts_, recorded_, listeners_);
    if (dealt) {
        file.attackerCount = state_.AttackerCount;
        file.defenderCount = state_.DefenderCount;
        file.attackerTactical = state_.AttackerTactical;
        file.defenderTactical = state_.DefenderTactical;
        file.deck = state_.Deck;
        file_ = std::move(file);
    }
    show();
    return dealt;
}

void Session::Clear() {
    ClearBattle(state_, listeners_);
    show();
}

bool Session::choose(int index) {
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
    if (state_.fraMorvaneEnabled) {
        state_.leaderOption = option;
        auto leader = BattleFile::Action::of(BattleFile::Action::Kind::kLeader);
        leader.leader = option;
        note(leader);
    }
    show();
}

void Session::viewDefender() {
    state_.lblDefenderHand.Visible = true;
    note(BattleFile::Action::of(BattleFile::Action::Kind::kView));
    show();
}

void Session::hideDefender() {
    state_.lblDefenderHand.Visible = false;
    note(BattleFile::Action::of(BattleFile::Action::Kind::kHide));
    show();
}

void Session::pursue() {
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
    const bool open = state_.fmCasualty.loaded;
    casualties::cmdClose_Click(state_, prompts_);
    if (open && !state_.fmCasualty.loaded) {
        note(BattleFile::Action::of(BattleFile::Action::Kind::kClose));
    }
    show();
}

void Session::casualtiesClosed() {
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
    dealBattle(file, state_, listeners_);
    file_ = file;
    file_->program = HALVORY_VERSION;
    file_->actions.clear();
    using Kind = BattleFile::Action::Kind;
    for (const BattleFile::Action& action : file.actions) {
        std::vector<float> numbers;
        for (int face : action.faces) {
            numbers.push_back(runtime::dieNumber(face));
        }
        runtime::ReplayRandom faces;
        faces.replay(numbers);
        recorded_.setSource(faces);
        switch (action.kind) {
            case Kind::kLeader:
                chooseLeader(action.leader);
                break;
            case Kind::kPlay: {
                const std::vector<Card> listed = state_.cmbAttacker.cards();
                choose(static_cast<int>(std::find(listed.begin(), listed.end(), action.card) -
                                        listed.begin()));
                break;
            }
            case Kind::kView:
                viewDefender();
                break;
            case Kind::kHide:
                hideDefender();
                break;
            case Kind::kPursue:
                pursue();
                break;
            case Kind::kClose:
                casualtiesClosed();
                break;
        }
        recorded_.setSource(*random_);
    }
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
