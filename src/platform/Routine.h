#pragma once
// Timed routines: C++20 coroutines that wait a number of seconds or one frame
// between their steps. Starting a routine runs its first step at once, up to
// its first wait, so that "wait 2 seconds" means two seconds from the moment
// it was started; after that only the scheduler resumes it, in the routine
// pass of a frame. It ends with the object that started it, or with its
// scene.
//
//     engine::Routine jikansa() {
//         co_await engine::seconds(1.0);
//         ...
//     }
//
// Write routines as member functions taking their parameters by value; never
// as capturing lambdas (the captures would die before the routine).
#include "platform/Coroutine.h"
#include "platform/RoutineMemory.h"
#include <cstddef>
#include <cstdint>
#include <exception>
#include <type_traits>
#include <utility>

namespace engine {

class Component;
class RoutineScheduler;

// The memory of the scene a component belongs to, for its routines' frames
// (none for a component not yet on an object).
RoutineMemory* routineMemoryOf(const Component& owner);

class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        double wakeAt = 0;               // game time at which the wait is over
        std::uint64_t wakeFrame = 0;     // first frame in which it may resume
        std::exception_ptr failure;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { failure = std::current_exception(); }

        // A routine that is a component's member function takes its frame
        // from the memory of that component's scene; any other from the heap.
        static void* operator new(std::size_t size) { return RoutineMemory::allocate(nullptr, size); }
        template <class Self, class... Parameters>
        static void* operator new(std::size_t size, Self& self, Parameters&...) {
            if constexpr (std::is_base_of_v<Component, std::remove_cv_t<Self>>) {
                return RoutineMemory::allocate(routineMemoryOf(self), size);
            } else {
                return RoutineMemory::allocate(nullptr, size);
            }
        }
        static void operator delete(void* frame) noexcept { RoutineMemory::release(frame); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    // Hands the coroutine over to a scheduler, which then owns it.
    Handle release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// co_await seconds(s): resume in the first frame at least s game seconds
// later, never in the frame that asked (a wait of 0 is one frame).
struct WaitSeconds {
    double duration;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

// co_await nextFrame(): resume in the next frame.
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const;
    void await_resume() const noexcept {}
};

inline WaitSeconds seconds(double duration) { return WaitSeconds{duration}; }
inline WaitFrame nextFrame() { return WaitFrame{}; }

}  // namespace engine
