#pragma once
// Work handed to the main thread from anywhere (an outside service's
// callbacks). The engine runs it between frames, so game code never runs
// on another thread.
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
    }
    // Runs what was posted before the call; work posted meanwhile waits for
    // the next drain.
    template <class Guard>
    void drain(Guard&& guard) {
        {
            std::lock_guard lock(mutex_);
            if (pending_.empty()) return;
            running_.swap(pending_);
        }
        for (auto& work : running_) guard(work);
        running_.clear();
    }

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
    std::vector<std::function<void()>> running_;
};

}  // namespace engine
