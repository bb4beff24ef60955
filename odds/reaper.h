// SPDX-License-Identifier: GPL-3.0-or-later
// Where work that is no longer wanted ends, away from the thread that no longer wants it: a job
// handed over is told to stop at once, then destroyed on the reaper's own thread, which joins its
// workers and frees what it held. A window that starts new figures at every step of a replay
// then never waits for the last step's workers to notice, and a search's hundreds of megabytes
// are given back while the board is drawn.
#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace odds {

class Reaper {
  public:
    Reaper() = default;
    ~Reaper();  // waits for every job handed over to end
    Reaper(const Reaper&) = delete;
    Reaper& operator=(const Reaper&) = delete;

    // Stops `job` now and ends it on the reaper's thread. `Job` has `stop()`, which asks its
    // workers to stop and returns at once.
    template <class Job>
    void retire(std::unique_ptr<Job> job) {
        if (job) {
            job->stop();
            push(std::shared_ptr<void>(std::move(job)));
        }
    }
    // Handed over and not ended yet.
    std::size_t pending() const;

  private:
    void push(std::shared_ptr<void> job);
    void run(const std::stop_token& stop);

    mutable std::mutex lock_;
    std::condition_variable_any wake_;
    std::vector<std::shared_ptr<void>> queue_;
    std::size_t ending_ = 0;  // taken from the queue and being destroyed
    std::jthread thread_;     // started with the first job, so that a program that never hands
                              // one over starts no thread for it
};

}  // namespace odds
