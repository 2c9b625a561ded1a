/*
 * Runs the coroutines that components start, with one shared state per started routine. A co_await
 * records in that state the innermost suspended frame and what it waits for; a pass at each resume
 * point of the frame then picks the states whose wait is over and resumes that frame. A nested
 * routine that ends hands control straight back to the one awaiting it, while the end of the
 * started routine marks the state finished so that its frame can be freed. Ended entries stay in
 * the list until Collect, so routines may start and stop others during a pass.
 */
#include "engine/core/RoutineScheduler.h"

#include <algorithm>
#include <cassert>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {
RoutineScheduler* g_current = nullptr;
// Shared by all schedulers and never reset, so a larger serial means a later event.
unsigned long long g_serial = 0;
}  // namespace

// --- RoutineState and waits --------------------------------------------------------------------

void RoutineState::BeginWait(std::coroutine_handle<> h, WaitKind kind) {
    leaf = h;
    wait = kind;
    frameSet = Time::FrameCount();
    serialSet = RoutineScheduler::NextSerial();
}

void WaitGameTime::Arm(RoutineState* s, std::coroutine_handle<> h) const {
    // At game time 10.0 a wait of 0.5 ends at 10.5. Zero or negative seconds still cost a frame,
    // because ResumeFrameWaits skips waits begun in the current frame.
    s->until = Time::TimeSinceStart() + seconds;
    s->BeginWait(h, WaitKind::GameTime);
}

void WaitRealTime::Arm(RoutineState* s, std::coroutine_handle<> h) const {
    s->until = Time::RealTimeSinceStart() + seconds;
    s->BeginWait(h, WaitKind::RealTime);
}

// --- Routine -----------------------------------------------------------------------------------

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        // The parent becomes the leaf before it runs on. An exception stays in the nested promise
        // until the parent's await_resume rethrows it there.
        p.state->leaf = p.continuation;
        return p.continuation;
    }
    if (p.state) {
        p.state->finished = true;
        p.state->exception = p.exception;
    }
    // Nothing is left to run, so control returns to the resume call in Resume, which then frees
    // the frame.
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

void Routine::await_resume() {
    if (handle_ && handle_.promise().exception) std::rethrow_exception(handle_.promise().exception);
}

bool RoutineHandle::Running() const {
    auto s = state_.lock();
    return s && !s->finished && !s->stopped;
}

// --- RoutineScheduler --------------------------------------------------------------------------

RoutineScheduler::RoutineScheduler() : previous_(g_current) { g_current = this; }

RoutineScheduler::~RoutineScheduler() {
    // Stopping comes first so that destructors of routine locals still find this scheduler through
    // Current().
    StopEverything();
    if (g_current == this) g_current = previous_;
}

RoutineScheduler& RoutineScheduler::Current() {
    assert(g_current && "no engine is running");
    return *g_current;
}

unsigned long long RoutineScheduler::NextSerial() { return ++g_serial; }

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle h = routine.Release();
    if (!h) return {};
    auto state = std::make_shared<RoutineState>();
    state->owner = &owner;
    state->top = h;
    state->leaf = h;
    // Must be set before the first resume, since the routine's first wait is written through this
    // pointer.
    h.promise().state = state.get();
    states_.push_back(state);
    // Runs the routine up to its first wait before returning. One that never waits yields a handle
    // that already reads as not running.
    Resume(state);
    return RoutineHandle(state);
}

void RoutineScheduler::Finish(RoutineState& s) {
    if (s.top) {
        // The coroutine must be suspended here. Destroying the outer frame also destroys the
        // nested routines it holds, and clearing the handle makes a second call harmless.
        s.top.destroy();
        s.top = nullptr;
        s.leaf = nullptr;
    }
    s.finished = true;
    // An escaped exception ends in the log, so one failing routine does not break the frame loop.
    if (s.exception) {
        try {
            std::rethrow_exception(s.exception);
        } catch (const std::exception& e) {
            Log::Error(std::string("Routine failed: ") + e.what());
        } catch (...) {
            Log::Error("Routine failed with an unknown exception");
        }
        s.exception = nullptr;
    }
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& state) {
    RoutineState& s = *state;
    if (s.finished || s.stopped || !s.leaf) return;
    // The old wait is cleared before resuming; doing it afterwards would wipe the wait the routine
    // has just begun.
    s.wait = WaitKind::None;
    s.condition = nullptr;
    s.running = true;
    s.leaf.resume();
    s.running = false;
    // Catches both a routine that ran to its end and one that was stopped while running, whose
    // teardown Stop left to this point.
    if (s.finished || s.stopped) Finish(s);
}

void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& state) {
    if (!state || state->finished) return;
    state->stopped = true;
    // A routine that stops itself is torn down once it has suspended.
    if (!state->running) Finish(*state);
}

// states_ only grows between Collect calls (a routine that stops or starts others appends at most),
// so walking the entries present at the start by index sees exactly what a copy would, without
// allocating one. Each entry is held while it is handled.
void RoutineScheduler::StopAll(const Component* owner) {
    const std::size_t count = states_.size();
    for (std::size_t i = 0; i < count && i < states_.size(); ++i) {
        if (states_[i]->owner != owner) continue;
        const std::shared_ptr<RoutineState> s = states_[i];
        Stop(s);
    }
}

void RoutineScheduler::StopEverything() {
    // The copy keeps each state alive and the walk valid even if teardown changes states_.
    const std::vector<std::shared_ptr<RoutineState>> snapshot = states_;
    for (const auto& s : snapshot) Stop(s);
    Collect();
}

template <class Ready>
void RoutineScheduler::ResumeWhere(Ready ready) {
    // Routines started while resuming wait for the next pass: only the entries present at the
    // start are walked (by index, see StopAll).
    const std::size_t count = states_.size();
    for (std::size_t i = 0; i < count && i < states_.size(); ++i) {
        RoutineState& state = *states_[i];
        // A running routine is not suspended and must not be resumed again from inside itself.
        if (state.finished || state.stopped || state.running) continue;
        if (heldScene_ != nullptr && Held(state)) continue;
        if (!ready(state)) continue;
        // Resuming may start routines and reallocate states_, so the entry is held by its own
        // pointer rather than through the list.
        const std::shared_ptr<RoutineState> s = states_[i];
        Resume(s);
    }
    Collect();
}

bool RoutineScheduler::Held(const RoutineState& state) const {
    return state.owner != nullptr && &state.owner->GetObject().GetScene() == heldScene_;
}

void RoutineScheduler::ShiftWaits(const Scene& scene, double gameSeconds, double realSeconds) {
    for (const auto& state : states_) {
        if (state->finished || state->stopped || state->owner == nullptr) continue;
        if (&state->owner->GetObject().GetScene() != &scene) continue;
        // A wait due at 12 that was held from 10 to 15 moves to 17, so its 2 remaining seconds are
        // kept. Waits without a clock need no shift.
        if (state->wait == WaitKind::GameTime) state->until += gameSeconds;
        if (state->wait == WaitKind::RealTime) state->until += realSeconds;
    }
}

void RoutineScheduler::ResumeFrameWaits() {
    const unsigned long long frame = Time::FrameCount();
    const double game = Time::TimeSinceStart();
    const double real = Time::RealTimeSinceStart();
    ResumeWhere([&](RoutineState& s) {
        // A wait begun in frame 7 is first looked at in frame 8, whatever its kind.
        if (s.frameSet >= frame) return false;
        switch (s.wait) {
            case WaitKind::NextFrame: return true;
            case WaitKind::GameTime: return game >= s.until;
            case WaitKind::RealTime: return real >= s.until;
            case WaitKind::Condition: return !s.condition || s.condition();
            default: return false;
        }
    });
}

void RoutineScheduler::ResumePhysicsWaits() {
    // Several steps can share one frame, so serials decide instead of frame numbers. If the phase
    // is 41, a routine that waits again during this pass gets 42 or more and is left for the next
    // step.
    const unsigned long long phase = NextSerial();
    ResumeWhere([&](RoutineState& s) { return s.wait == WaitKind::PhysicsStep && s.serialSet < phase; });
}

void RoutineScheduler::ResumeEndOfFrame() {
    // Waits begun earlier in this same frame qualify, while a routine that loops on EndOfFrame
    // still runs once per pass.
    const unsigned long long phase = NextSerial();
    ResumeWhere([&](RoutineState& s) { return s.wait == WaitKind::EndOfFrame && s.serialSet < phase; });
}

void RoutineScheduler::Collect() {
    states_.erase(std::remove_if(states_.begin(), states_.end(),
                                 [](const std::shared_ptr<RoutineState>& s) {
                                     // A routine that stopped itself keeps its entry until it has
                                     // suspended and Resume has torn it down.
                                     return (s->finished || s->stopped) && !s->running;
                                 }),
                  states_.end());
}

int RoutineScheduler::RunningCount() const {
    int n = 0;
    // Ended entries can linger until the next Collect, so the list size would count too many.
    for (const auto& s : states_)
        if (!s->finished && !s->stopped) ++n;
    return n;
}

}  // namespace engine
