#pragma once
// Timed routines: C++20 coroutines owned by a script. A routine body is a member function
// returning Routine that waits with co_await waitSeconds(t), waitRealSeconds(t), nextFrame()
// or endOfFrame(). Script::startRoutine runs it at once up to its first wait.

#include <coroutine>
#include <cstddef>
#include <exception>
#include <utility>

namespace eng {

enum class WaitKind { None, GameSeconds, RealSeconds, NextFrame, EndOfFrame };

/// Where routine bodies keep their state: memory of routines that ended is handed to the
/// next routine of about the same size, and a size no routine has ended with yet is cut from
/// room kept in the program, so that starting a routine in the middle of a match allocates
/// nothing. Each thread hands its own round.
struct RoutineFrames {
    static void* take(std::size_t size);
    static void give(void* frame, std::size_t size) noexcept;
};

class Routine {
  public:
    struct promise_type {
        WaitKind wait = WaitKind::None;
        double seconds = 0;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }

        static void* operator new(std::size_t size) { return RoutineFrames::take(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            RoutineFrames::give(frame, size);
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() { reset(); }

    Handle release() { return std::exchange(h_, {}); }

  private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

struct RoutineWait {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = kind;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};

/// Waits the given seconds of game (scaled) time; the routine resumes on a later frame.
inline RoutineWait waitSeconds(double s) {
    return {WaitKind::GameSeconds, s};
}
/// Waits the given seconds of real (unscaled) time.
inline RoutineWait waitRealSeconds(double s) {
    return {WaitKind::RealSeconds, s};
}
/// Resumes in the routine phase of the next frame.
inline RoutineWait nextFrame() {
    return {WaitKind::NextFrame, 0};
}
/// Resumes after this frame has been drawn.
inline RoutineWait endOfFrame() {
    return {WaitKind::EndOfFrame, 0};
}

} // namespace eng
