#pragma once
// Work handed to the main thread from anywhere (an outside service's
// callbacks). The engine runs it between frames, so game code never runs
// on another thread.
#include <atomic>
#include <functional>
#include <mutex>
#include <utility>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    void post(std::function<void()> work) {
        std::lock_guard lock(mutex_);
        pending_.push_back(std::move(work));
        posted_.store(true, std::memory_order_release);
    }
    // Runs what was posted before the call; work posted meanwhile waits for
    // the next drain. Nearly every frame nothing was: that takes no lock.
    template <class Guard>
    void drain(Guard&& guard) {
        if (!posted_.load(std::memory_order_acquire)) return;
        {
            std::lock_guard lock(mutex_);
            posted_.store(false, std::memory_order_relaxed);
            if (pending_.empty()) return;
            running_.swap(pending_);
        }
        for (auto& work : running_) guard(work);
        running_.clear();
    }

private:
    std::mutex mutex_;
    std::atomic<bool> posted_{false};  // whether pending_ may hold work
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> running_;
};

}  // namespace engine
