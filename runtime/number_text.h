// Numbers as the captions show them: a leading space for zero and positive values.
#pragma once

#include <string>

namespace runtime {

// " 3", " 0", "-2", " 2.5": a space or a minus sign, then the shortest decimal form.
std::string NumberText(double value);

}  // namespace runtime
