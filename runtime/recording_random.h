// SPDX-License-Identifier: GPL-3.0-or-later
// A random source that passes another's numbers on and, while asked to, writes them down: a
// move drafted with the live dice carries every face it drew.
#pragma once

#include <vector>

#include "runtime/random.h"

namespace runtime {

class RecordingRandom : public RandomSource {
  public:
    explicit RecordingRandom(RandomSource& source) : source_(&source) {}
    float RandomUniform() override {
        const float drawn = source_->RandomUniform();
        if (recording_) {
            drawn_.push_back(drawn);
        }
        return drawn;
    }
    void Randomize() override { source_->Randomize(); }

    // Starts writing down afresh.
    void record() {
        drawn_.clear();
        recording_ = true;
    }
    // Stops, and hands over what was drawn since Record.
    std::vector<float> stop() {
        recording_ = false;
        return std::move(drawn_);
    }

  private:
    RandomSource* source_;
    std::vector<float> drawn_;
    bool recording_ = false;
};

}  // namespace runtime
