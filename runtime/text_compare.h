// Text order by character code, the order the hands are sorted in.
#pragma once

#include <string_view>

namespace runtime {

// True when `a` sorts after `b`: exact, case-sensitive, byte by byte as unsigned codes.
inline bool SortsAfter(std::string_view a, std::string_view b) {
    return a.compare(b) > 0;
}

}  // namespace runtime
