// SPDX-License-Identifier: GPL-3.0-or-later
// Memory the worker threads free goes back to the system.
#pragma once

namespace runtime {

// The C library's allocator gives threads pools of their own, up to eight for each core, keeps
// in each pool what its threads freed, and raises the size it keeps free to the largest block
// freed so far. A program that starts fresh workers for every battle, over hands of every size,
// then holds the largest battle's memory in pool after pool: the resident memory grew by 160 kB
// a deal over an evening of deals of 1 to 16 cards, though nothing in it was in use. One pool for
// all, a fixed limit on what it keeps free at its end, and large blocks given back as they are
// freed hold it level. To be called first thing in main: the number of pools is settled when a
// second thread first allocates.
void returnFreedMemory();

// Gives the pages that lie free inside the heap back to the system, not only its free end. With
// one pool for all threads, what a large search freed lies among what the window still uses, and
// would stay resident: called once such a search is done with.
void giveBackFreedPages();

}  // namespace runtime
