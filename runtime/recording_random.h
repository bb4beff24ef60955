// SPDX-License-Identifier: GPL-3.0-or-later
// A random source that passes another's numbers on and, while asked to, writes them down: the
// odds replay a battle's choices with the very numbers they drew.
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
    // Where the numbers come from from now on: an opened battle's faces, then the program's
    // own source again.
    void setSource(RandomSource& source) { source_ = &source; }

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
