// SPDX-License-Identifier: GPL-3.0-or-later
// What the benches that play whole battles share: a user who deals `size` against `size` with
// the ratings it was given and answers No, and the percentiles of what they measured.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "runtime/prompts.h"

class Dealer : public runtime::Prompts {
  public:
    std::string InputBox(std::string_view, std::string_view, std::string_view) override {
        const std::string replies[] = {size, attacker, size, defender};
        return replies[asked_++ % 4];
    }
    int MsgBox(std::string_view, int, std::string_view) override { return runtime::vbNo; }
    std::string size = "16", attacker = "1", defender = "0";

  private:
    int asked_ = 0;
};

// The value `share` of the way up the sorted values; 0 with none.
inline double percentile(std::vector<double> values, double share) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}
