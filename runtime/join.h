// SPDX-License-Identifier: GPL-3.0-or-later
// Captions are texts joined with nothing in between.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace runtime {

// Joins the pieces into `out`, reusing its storage: a caption rebuilt again and again costs no
// allocation once the buffer has grown. No piece may view `out` itself.
inline void joinInto(std::string& out, std::initializer_list<std::string_view> pieces) {
    out.clear();
    for (std::string_view piece : pieces) {
        out.append(piece);
    }
}

}  // namespace runtime
