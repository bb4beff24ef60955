// SPDX-License-Identifier: GPL-3.0-or-later
// Memory a worker thread frees goes back to the system.
#pragma once

namespace runtime {

// The C library's allocator keeps a pool for each thread that allocates, and by default raises
// the size it keeps free at a pool's end to the largest block freed so far. A program that starts
// fresh workers for every battle, over hands of every size, then holds the largest battle's
// memory in every pool: the resident memory grew by 160 kB a deal over an evening of deals from
// 1 to 16 cards, though nothing in it was in use. Fixed thresholds give each large block back
// when it is freed, and a pool's free end once it passes 128 kB. Safe to call from any thread,
// and again.
void returnFreedMemory();

}  // namespace runtime
