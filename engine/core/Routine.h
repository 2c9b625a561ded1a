#pragma once
// Routines: C++20 coroutines that run over several frames, owned by a component.
//
//   Routine Blink() {
//       co_await WaitGameTime{0.5f};    // seconds of game time (scaled)
//       co_await WaitRealTime{1.0f};    // seconds of real time
//       co_await NextFrame{};
//       co_await NextPhysicsStep{};
//       co_await WaitUntil{[&] { return ready; }};
//       co_await EndOfFrame{};
//       co_await OtherRoutine();        // runs a nested routine to its end
//   }
//
// Waits resume in fixed places of the frame: frame waits after the per-frame hooks, physics waits
// after each physics step, end-of-frame waits after rendering.
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>

namespace engine {

class Component;

enum class WaitKind { None, NextFrame, GameTime, RealTime, Condition, PhysicsStep, EndOfFrame };

// The shared state of one started routine and the chain of routines it awaits.
struct RoutineState {
    Component* owner = nullptr;
    std::coroutine_handle<> top;   // frame of the started routine (owned)
    std::coroutine_handle<> leaf;  // innermost suspended frame, resumed next
    WaitKind wait = WaitKind::None;
    double until = 0.0;               // clock reading that ends a timed wait
    std::function<bool()> condition;  // for WaitKind::Condition
    unsigned long long frameSet = 0;  // frame in which the wait began
    unsigned long long serialSet = 0; // scheduler serial when the wait began
    bool running = false;             // inside resume right now
    bool finished = false;
    bool stopped = false;
    std::exception_ptr exception;     // escaped the started routine

    // Records the wait the leaf coroutine is suspending on.
    void BeginWait(std::coroutine_handle<> h, WaitKind kind);
};

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;
        std::exception_ptr exception;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { exception = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it to its end inside the awaiting one.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
        auto& p = handle_.promise();
        p.state = parent.promise().state;
        p.continuation = parent;
        p.state->leaf = handle_;
        return handle_;
    }
    void await_resume();

    // Hands the frame over to a scheduler (used by Component::StartRoutine).
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    Handle handle_ = nullptr;
};

// Handle to a started routine; reads as not running once it ends or is stopped.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool Running() const;
    explicit operator bool() const { return Running(); }
    void Reset() { state_.reset(); }
    std::shared_ptr<RoutineState> Lock() const { return state_.lock(); }

private:
    std::weak_ptr<RoutineState> state_;
};

// --- waits ---
namespace detail {
template <class P>
RoutineState* StateOf(std::coroutine_handle<P> h) {
    return h.promise().state;
}
}  // namespace detail

// A wait that only names when the routine goes on: the next frame, the next physics step, or the
// end of this frame.
template <WaitKind Kind>
struct WaitForMoment {
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        detail::StateOf(h)->BeginWait(h, Kind);
    }
    void await_resume() const noexcept {}
};
using NextFrame = WaitForMoment<WaitKind::NextFrame>;
using NextPhysicsStep = WaitForMoment<WaitKind::PhysicsStep>;
using EndOfFrame = WaitForMoment<WaitKind::EndOfFrame>;

// Waits at least one frame and until the given seconds of game time have passed.
struct WaitGameTime {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        Arm(detail::StateOf(h), h);
    }
    void await_resume() const noexcept {}
    void Arm(RoutineState* s, std::coroutine_handle<> h) const;
};

// Waits at least one frame and until the given seconds of real (unscaled) time have passed.
struct WaitRealTime {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        Arm(detail::StateOf(h), h);
    }
    void await_resume() const noexcept {}
    void Arm(RoutineState* s, std::coroutine_handle<> h) const;
};

// g++ 12 destroys a temporary awaiter of `co_await WaitUntil{...}` twice (and may copy it bitwise),
// so the condition awaiters own nothing that a destructor would free: they hold a raw pointer to
// the condition, which either the routine takes over when it suspends or the awaiter frees itself
// when it goes on at once. A trivially destructible awaiter survives the double destruction.
namespace detail {
using Condition = std::function<bool()>;

// The same compiler fault destroys a temporary lambda in a co_await expression twice, so a lambda
// written inline there may only capture references, pointers and plain values.
template <class F>
constexpr void CheckTemporaryCondition() {
    static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::decay_t<F>>,
                  "capture by reference or pointer, or name the lambda before co_await");
}
}  // namespace detail

// Goes on at once when the condition already holds; else tests it once per frame.
class WaitUntil {
public:
    template <class F>
    WaitUntil(F&& condition) : condition_(new detail::Condition(std::forward<F>(condition))) {
        detail::CheckTemporaryCondition<F>();
    }
    bool await_ready() {
        if (*condition_ && !(*condition_)()) return false;
        delete condition_;
        condition_ = nullptr;
        return true;
    }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        RoutineState* s = detail::StateOf(h);
        s->condition = std::move(*condition_);
        delete condition_;
        condition_ = nullptr;
        s->BeginWait(h, WaitKind::Condition);
    }
    void await_resume() const noexcept {}

private:
    detail::Condition* condition_;
};

// Goes on at once when the condition is already false; else tests it once per frame.
class WaitWhile {
public:
    template <class F>
    WaitWhile(F&& condition) : condition_(new detail::Condition(std::forward<F>(condition))) {
        detail::CheckTemporaryCondition<F>();
    }
    bool await_ready() {
        if (*condition_ && (*condition_)()) return false;
        delete condition_;
        condition_ = nullptr;
        return true;
    }
    template <class P>
    void await_suspend(std::coroutine_handle<P> h) {
        RoutineState* s = detail::StateOf(h);
        s->condition = [c = std::move(*condition_)] { return !c(); };
        delete condition_;
        condition_ = nullptr;
        s->BeginWait(h, WaitKind::Condition);
    }
    void await_resume() const noexcept {}

private:
    detail::Condition* condition_;
};

static_assert(std::is_trivially_destructible_v<WaitUntil> && std::is_trivially_destructible_v<WaitWhile>);

}  // namespace engine
