// SPDX-License-Identifier: GPL-3.0-or-later
// How many cores the program's work may spread over.
#pragma once

namespace runtime {

// The cores this thread may run on, as its affinity allows (a container's or a `taskset`'s
// limit), not every core the machine has: workers beyond them only wait for each other, and for
// the window. At least one.
unsigned usableCores();

}  // namespace runtime
