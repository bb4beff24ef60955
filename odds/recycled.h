// SPDX-License-Identifier: GPL-3.0-or-later
// An allocator for the searches' short-lived lists, which keeps what they free on the thread that
// frees it, for the next list of about the same size on that thread.
//
// Why: the program runs the C library's allocator with one pool for every thread (see
// runtime/freed_memory.h), so that what a large search freed goes back to the system. A search
// makes and drops a few lists for every belief it works out, millions a second on four threads,
// and with one pool each of them waited on the pool's lock: four threads took two to three times
// as long as with a pool each. Kept here, a list costs no lock, and what the threads keep is
// bounded (8 MiB a thread in blocks of at most 256 KiB, less where many threads search at once)
// and goes back once they are done.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <new>
#include <vector>

namespace odds {

// What one thread keeps of the blocks it freed, by their size rounded up to a power of two.
class RecycledBlocks {
  public:
    RecycledBlocks() = default;
    ~RecycledBlocks() { release(); }
    RecycledBlocks(const RecycledBlocks&) = delete;
    RecycledBlocks& operator=(const RecycledBlocks&) = delete;

    // This thread's.
    static RecycledBlocks& here() {
        thread_local RecycledBlocks blocks;
        return blocks;
    }

    void* take(std::size_t bytes) {
        const std::size_t size = classOf(bytes);
        if (size <= kLargest) {
            std::vector<void*>& kept = kept_[std::countr_zero(size)];
            if (!kept.empty()) {
                void* block = kept.back();
                kept.pop_back();
                held_ -= size;
                return block;
            }
        }
        return ::operator new(size);
    }
    void give(void* block, std::size_t bytes) {
        const std::size_t size = classOf(bytes);
        if (size <= kLargest && held_ + size <= most_) {
            std::vector<void*>& kept = kept_[std::countr_zero(size)];
            if (kept.size() < kMostOfASize) {
                kept.push_back(block);
                held_ += size;
                return;
            }
        }
        ::operator delete(block);
    }
    // The bytes kept, and the most it keeps.
    std::size_t held() const { return held_; }
    std::size_t most() const { return most_; }
    // Where many threads search at once, each keeps less. What it keeps beyond goes back.
    void keepAtMost(std::size_t bytes) {
        most_ = bytes;
        if (held_ > most_) {
            release();
        }
    }
    // The most a thread keeps unless told, and the largest block kept.
    static constexpr std::size_t kMostHeld = std::size_t{8} << 20;
    static constexpr std::size_t kLargest = std::size_t{1} << 18;

    // Every block kept goes back to the allocator.
    void release() {
        for (std::vector<void*>& kept : kept_) {
            for (void* block : kept) {
                ::operator delete(block);
            }
            kept.clear();
            kept.shrink_to_fit();
        }
        held_ = 0;
    }

  private:
    static constexpr std::size_t kMostOfASize = 1024;

    static std::size_t classOf(std::size_t bytes) {
        return std::bit_ceil(std::max<std::size_t>(bytes, 64));
    }

    std::array<std::vector<void*>, 19> kept_;
    std::size_t held_ = 0;
    std::size_t most_ = kMostHeld;
};

// The allocator over them, for any element type: every one is the same.
template <class T>
struct Recycled {
    using value_type = T;

    Recycled() = default;
    template <class U>
    Recycled(const Recycled<U>& /*other*/) {}  // NOLINT: converts as every allocator does

    T* allocate(std::size_t n) {
        return static_cast<T*>(RecycledBlocks::here().take(n * sizeof(T)));
    }
    void deallocate(T* block, std::size_t n) { RecycledBlocks::here().give(block, n * sizeof(T)); }

    template <class U>
    bool operator==(const Recycled<U>& /*other*/) const {
        return true;
    }
};

// A list of the searches'.
template <class T>
using RecycledList = std::vector<T, Recycled<T>>;

}  // namespace odds
