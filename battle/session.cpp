// SPDX-License-Identifier: GPL-3.0-or-later
#include "battle/session.h"

#include "battle/casualties.h"
#include "battle/rules.h"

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
    const bool dealt = battle::Draw(state_, prompts_, recorded_, listeners_);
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
    recorded_.record();
    cmbAttacker_Click(state_, recorded_, listeners_);
    Seen seen;
    seen.attackerList = state_.cmbAttacker.cards();
    seen.defenderList = state_.cmbDefender.cards();
    seen.attackerListEnabled = state_.cmbAttacker.Enabled;
    seen.round = state_.Cards.RoundNo;
    seen.decided = state_.decided;
    record_.chosen(index, recorded_.stop(), std::move(seen));
    show();
    return true;
}

void Session::chooseLeader(Leader option) {
    if (state_.fraMorvaneEnabled) {
        state_.leaderOption = option;
    }
    show();
}

void Session::viewDefender() {
    state_.lblDefenderHand.Visible = true;
    show();
}

void Session::hideDefender() {
    state_.lblDefenderHand.Visible = false;
    show();
}

void Session::pursue() {
    casualties::cmdPursue_Click(state_, recorded_, listeners_);
    show();
}

void Session::closeCasualties() {
    casualties::cmdClose_Click(state_, prompts_);
    show();
}

void Session::casualtiesClosed() {
    casualties::Unload(state_);
    show();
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
