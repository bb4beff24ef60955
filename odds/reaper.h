// SPDX-License-Identifier: GPL-3.0-or-later
// Where work that is no longer wanted ends, away from the thread that no longer wants it: a job
// handed over is told to stop at once, then destroyed on the reaper's own thread, which joins its
// workers and frees what it held. A window that starts new figures at every step of a replay
// then never waits for the last step's workers to notice. Once no job has come for a while, the
// pages the jobs freed go back to the system, not while the steps come: that holds the memory
// pool every thread shares.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace odds {

class Reaper {
  public:
    // `rested` is called on the reaper's thread once the jobs handed over have ended and none has
    // come for `after`: by default, the freed pages go back to the system.
    explicit Reaper(std::function<void()> rested = {},
                    std::chrono::milliseconds after = std::chrono::milliseconds(500));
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

    const std::function<void()> rested_;
    const std::chrono::milliseconds after_;
    mutable std::mutex lock_;
    std::condition_variable_any wake_;
    std::vector<std::shared_ptr<void>> queue_;
    std::size_t ending_ = 0;  // taken from the queue and being destroyed
    std::jthread thread_;     // started with the first job, so that a program that never hands
                              // one over starts no thread for it
};

}  // namespace odds
