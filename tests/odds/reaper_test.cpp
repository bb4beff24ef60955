// SPDX-License-Identifier: GPL-3.0-or-later
// Work handed to the reaper: told to stop before the hand-over returns, ended on the reaper's own
// thread while the caller goes on, and every job ended before the reaper is.
#include "odds/reaper.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace odds {
namespace {

// A job whose end waits until the test lets it go, and says where it ended.
struct Gate {
    std::mutex lock;
    std::condition_variable opened;
    bool open = false;
    void let() {
        {
            const std::lock_guard<std::mutex> hold(lock);
            open = true;
        }
        opened.notify_all();
    }
};

struct Job {
    Job(Gate& gate, std::atomic<int>& ended, std::vector<std::thread::id>& where)
        : gate_(gate), ended_(ended), where_(where) {}
    ~Job() {
        std::unique_lock<std::mutex> hold(gate_.lock);
        gate_.opened.wait(hold, [this] { return gate_.open; });
        where_.push_back(std::this_thread::get_id());
        ++ended_;
    }
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;
    void stop() { stopped = true; }
    std::atomic<bool> stopped{false};

  private:
    Gate& gate_;
    std::atomic<int>& ended_;
    std::vector<std::thread::id>& where_;  // written with the gate's lock held
};

TEST(Reaper, StopsAJobAtOnceAndEndsItOnItsOwnThreadWhileTheCallerGoesOn) {
    Gate gate;
    std::atomic<int> ended{0};
    std::vector<std::thread::id> where;
    {
        Reaper reaper([] {});
        EXPECT_EQ(reaper.pending(), 0u);
        for (int i = 0; i < 3; ++i) {
            auto job = std::make_unique<Job>(gate, ended, where);
            const Job* seen = job.get();
            reaper.retire(std::move(job));
            // Told to stop before the hand-over returned; its end waits for the gate, and the
            // caller did not.
            EXPECT_TRUE(seen->stopped);
        }
        EXPECT_EQ(ended.load(), 0);
        EXPECT_EQ(reaper.pending(), 3u);
        reaper.retire(std::unique_ptr<Job>());  // nothing to end
        EXPECT_EQ(reaper.pending(), 3u);
        gate.let();
        // The reaper ends what it was handed before it ends itself.
    }
    EXPECT_EQ(ended.load(), 3);
    ASSERT_EQ(where.size(), 3u);
    for (const std::thread::id id : where) {
        EXPECT_NE(id, std::this_thread::get_id());
        EXPECT_EQ(id, where.front());
    }
}

// Once the jobs handed over have ended and none has come for a while, the reaper says so once,
// and again after the next that ends: the freed pages go back between the bursts of steps, not
// at each step.
TEST(Reaper, SaysItRestedOnceTheJobsHaveEndedAndNoneCame) {
    Gate gate;
    std::atomic<int> ended{0};
    std::vector<std::thread::id> where;
    std::mutex lock;
    std::condition_variable changed;
    std::vector<int> rested;  // how many jobs had ended each time it rested
    {
        Reaper reaper(
            [&] {
                {
                    const std::lock_guard<std::mutex> hold(lock);
                    rested.push_back(ended.load());
                }
                changed.notify_all();
            },
            std::chrono::milliseconds(1));
        const auto restedTimes = [&](std::size_t times) {
            std::unique_lock<std::mutex> hold(lock);
            changed.wait(hold, [&] { return rested.size() >= times; });
        };
        for (int i = 0; i < 3; ++i) {
            reaper.retire(std::make_unique<Job>(gate, ended, where));
        }
        gate.let();
        restedTimes(1);
        reaper.retire(std::make_unique<Job>(gate, ended, where));
        restedTimes(2);
    }
    EXPECT_EQ(rested, (std::vector<int>{3, 4}));
}

}  // namespace
}  // namespace odds
