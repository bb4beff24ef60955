// SPDX-License-Identifier: GPL-3.0-or-later
// Work in the background yields its cores to the window: on a machine with fewer cores than
// workers, the window's thread would otherwise get its turn only as one thread among them all,
// and a step of the replay with the Odds at work would wait tens of milliseconds for it.
#pragma once

namespace runtime {

// The calling thread runs below the window's priority from now on; the threads it starts do too.
// Nothing where the system does not allow it.
void runBelowTheWindow();

}  // namespace runtime
