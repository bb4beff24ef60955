// SPDX-License-Identifier: GPL-3.0-or-later
// A random source that replays a choice's recorded numbers, or passes on fresh ones: the odds
// replay the battle so far with the very numbers it drew, then play on with new dice. A replay
// that wants more numbers than were recorded went otherwise than the real battle; that is
// noted, and any number will do until it ends.
#pragma once

#include <cstddef>
#include <vector>

#include "runtime/random.h"

namespace runtime {

class ReplayRandom : public RandomSource {
  public:
    float RandomUniform() override {
        if (script_ == nullptr) {
            return fresh_->RandomUniform();
        }
        if (next_ < script_->size()) {
            return (*script_)[next_++];
        }
        overrun_ = true;
        return 0.5f;
    }
    void Randomize() override {}

    // Replays `numbers`, which must outlive the replay, from the first.
    void replay(const std::vector<float>& numbers) {
        script_ = &numbers;
        next_ = 0;
        overrun_ = false;
    }
    // Ends the replay: true when it used exactly the numbers recorded.
    bool endReplay() {
        const bool exact = !overrun_ && script_ != nullptr && next_ == script_->size();
        script_ = nullptr;
        return exact;
    }
    // Where fresh numbers come from, outside a replay.
    void setFresh(RandomSource& fresh) { fresh_ = &fresh; }

  private:
    RandomSource* fresh_ = nullptr;
    const std::vector<float>* script_ = nullptr;
    std::size_t next_ = 0;
    bool overrun_ = false;
};

}  // namespace runtime
