// SPDX-License-Identifier: GPL-3.0-or-later
#include "odds/reaper.h"

#include "runtime/freed_memory.h"
#include "runtime/thread_priority.h"

namespace odds {

Reaper::Reaper(std::function<void()> rested, std::chrono::milliseconds after)
    : rested_(rested ? std::move(rested) : std::function<void()>(runtime::giveBackFreedPages)),
      after_(after) {}

Reaper::~Reaper() {
    if (thread_.joinable()) {
        thread_.request_stop();
        thread_.join();
    }
}

std::size_t Reaper::pending() const {
    const std::lock_guard<std::mutex> hold(lock_);
    return queue_.size() + ending_;
}

void Reaper::push(std::shared_ptr<void> job) {
    {
        const std::lock_guard<std::mutex> hold(lock_);
        queue_.push_back(std::move(job));
    }
    wake_.notify_one();
    if (!thread_.joinable()) {
        thread_ = std::jthread([this](const std::stop_token& stop) { run(stop); });
    }
}

void Reaper::run(const std::stop_token& stop) {
    runtime::runBelowTheWindow();
    std::unique_lock<std::mutex> hold(lock_);
    bool ended = false;  // since the pages last went back
    for (;;) {
        // Asked to stop, it still ends every job handed over first.
        const bool more =
            ended ? wake_.wait_for(hold, stop, after_, [this] { return !queue_.empty(); })
                  : wake_.wait(hold, stop, [this] { return !queue_.empty(); });
        if (!more) {
            if (stop.stop_requested()) {
                return;
            }
            // None came for a while: the jobs' freed pages go back, once.
            hold.unlock();
            rested_();
            hold.lock();
            ended = false;
            continue;
        }
        std::vector<std::shared_ptr<void>> ending;
        ending.swap(queue_);
        ending_ = ending.size();
        hold.unlock();
        ending.clear();  // each job's workers are joined here
        hold.lock();
        ending_ = 0;
        ended = true;
    }
}

}  // namespace odds
