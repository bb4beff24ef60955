// Captions are texts joined with nothing in between; Join builds one in a single allocation.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace runtime {

inline std::string Join(std::initializer_list<std::string_view> pieces) {
    std::size_t size = 0;
    for (std::string_view piece : pieces) {
        size += piece.size();
    }
    std::string joined;
    joined.reserve(size);
    for (std::string_view piece : pieces) {
        joined.append(piece);
    }
    return joined;
}

}  // namespace runtime
