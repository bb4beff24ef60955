// SPDX-License-Identifier: GPL-3.0-or-later
// Where Morvane, the leader, stands: the rules' `LeaderState`.
#pragma once

#include <ostream>
#include <string_view>

namespace battle {

// "x" not in play or used up, "a" with the attacker, "d" with the defender, "" until the first
// Clear. One character, compared as one.
class Leader {
  public:
    enum Place : char {
        kUnset = '\0',
        kNotPlayed = 'x',
        kWithAttacker = 'a',
        kWithDefender = 'd',
    };

    constexpr Leader() = default;
    constexpr Leader(Place place) : place_(place) {}  // NOLINT: a place is a leader's state
    Leader(const char* text) : place_(static_cast<Place>(text[0])) {}  // NOLINT: so is its text

    constexpr Place place() const { return place_; }
    constexpr std::string_view Text() const {
        return place_ == kNotPlayed      ? "x"
               : place_ == kWithAttacker ? "a"
               : place_ == kWithDefender ? "d"
                                         : "";
    }
    friend constexpr bool operator==(Leader a, Leader b) { return a.place_ == b.place_; }
    friend bool operator==(Leader a, const char* b) { return a.place_ == b[0]; }
    friend std::ostream& operator<<(std::ostream& out, Leader leader) {
        return out << '"' << leader.Text() << '"';
    }

  private:
    Place place_ = kUnset;
};

}  // namespace battle
