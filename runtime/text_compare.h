// Text order by character code, the order the hands are sorted in.
#pragma once

#include <string_view>

namespace runtime {

// True when `a` sorts after `b`: exact, case-sensitive, byte by byte as unsigned codes. Most
// card texts differ in their first letter, which settles the order without a full compare.
inline bool SortsAfter(std::string_view a, std::string_view b) {
    if (!a.empty() && !b.empty() && a.front() != b.front()) {
        return static_cast<unsigned char>(a.front()) > static_cast<unsigned char>(b.front());
    }
    return a.compare(b) > 0;
}

}  // namespace runtime
