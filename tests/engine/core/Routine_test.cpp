/*
 * Runs coroutines on a component and checks when they resume, in which part of the frame, and what
 * ends them. Host supplies small routines that log or count, and the fixture puts one Host on an
 * object in a fresh engine. StartRoutine runs a routine up to its first wait, RunFrames carries it
 * on from there, and the returned handle tells whether it is still running. Stopping,
 * deactivating, destroying and throwing are each tried as ways to end one.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

struct Host : Component {
    std::vector<std::string> log;
    int ticks = 0;

    Routine WaitGame(float s) {
        co_await WaitGameTime{s};
        // The frame number goes into the log so that the test can tell when the wait ended, not
        // just that it did.
        log.push_back("game@" + std::to_string(Time::FrameCount()));
    }
    Routine WaitReal(float s) {
        co_await WaitRealTime{s};
        log.push_back("real@" + std::to_string(Time::FrameCount()));
    }
    // Counts before waiting, so the first tick falls inside StartRoutine and one more follows per
    // frame. It has no end of its own and suits tests that stop routines from outside.
    Routine Ticker() {
        for (;;) {
            ++ticks;
            co_await NextFrame{};
        }
    }
    Routine Inner() {
        log.push_back("inner.begin");
        co_await NextFrame{};
        log.push_back("inner.end");
    }
    Routine Outer() {
        log.push_back("outer.begin");
        co_await Inner();
        log.push_back("outer.end");
    }
    Routine Phases() {
        co_await NextPhysicsStep{};
        // Asks at the moment of resuming, which tells a wake-up inside the step from one later in
        // the frame.
        log.push_back(Time::InPhysicsStep() ? "after-step(in step)" : "after-step");
        co_await EndOfFrame{};
        log.push_back("end-of-frame");
    }
    Routine Throws() {
        // Puts the throw into a later frame, where the engine resumes the routine, rather than
        // into StartRoutine.
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
};

struct Fixture : ::testing::Test {
    // Members are initialised in the order declared: the object needs the engine and the host
    // needs the object, so this order must stay.
    Engine e;
    Object& o = e.ActiveScene().CreateObject("host");
    Host& h = o.AddComponent<Host>();
    void Frames(int n) { e.RunFrames(n); }
};

}  // namespace

// 60 frames per second of real time; each row: time scale, clock, wait length, frame it ends on.
TEST_F(Fixture, WaitsOnBothClocksUnderATimeScale) {
    // At scale 0.5 one second of game time takes two seconds of real time, hence frame 120.
    // Real-time waits end at frame 60 whatever the scale.
    struct Case {
        float scale;
        bool gameClock;
        float seconds;
        const char* expected;  // nullptr: still waiting after 200 frames
    } cases[] = {
        {1.0f, true, 1.0f, "game@60"},  {0.5f, true, 1.0f, "game@120"}, {0.0f, true, 1.0f, nullptr},
        {1.0f, false, 1.0f, "real@60"}, {0.5f, false, 1.0f, "real@60"}, {0.0f, false, 1.0f, "real@60"},
    };
    for (const Case& c : cases) {
        // A fresh engine per row, because the expected frame numbers count from its first frame.
        Engine local;
        Object& obj = local.ActiveScene().CreateObject("host");
        Host& host = obj.AddComponent<Host>();
        Time::SetTimeScale(c.scale);
        host.StartRoutine(c.gameClock ? host.WaitGame(c.seconds) : host.WaitReal(c.seconds));
        local.RunFrames(200);
        if (c.expected) {
            // Stops the test here if the log is empty, since the next lines read its first entry.
            ASSERT_EQ(host.log.size(), 1u) << "scale " << c.scale;
            // Float accumulation may end a wait one frame late, never early.
            std::string got = host.log[0];
            std::string want = c.expected;
            // Splits an entry at the @ sign: "game@120" gives the clock name "game" and the frame
            // 120.
            int gotFrame = std::stoi(got.substr(got.find('@') + 1));
            int wantFrame = std::stoi(want.substr(want.find('@') + 1));
            EXPECT_EQ(got.substr(0, got.find('@')), want.substr(0, want.find('@')));
            EXPECT_GE(gotFrame, wantFrame) << got;
            EXPECT_LE(gotFrame, wantFrame + 1) << got;
        } else {
            EXPECT_TRUE(host.log.empty()) << "a game-time wait must not end at a time scale of 0";
        }
    }
}

TEST_F(Fixture, StartRunsToTheFirstWaitAndHandleTracksIt) {
    RoutineHandle handle = h.StartRoutine(h.Ticker());
    EXPECT_EQ(h.ticks, 1);
    EXPECT_TRUE(handle.Running());
    Frames(3);
    // One tick from the start plus three frames.
    EXPECT_EQ(h.ticks, 4);
    h.StopRoutine(handle);
    EXPECT_FALSE(handle.Running());
    Frames(3);
    EXPECT_EQ(h.ticks, 4);
}

TEST_F(Fixture, DeactivationStopsRoutinesAndReactivationDoesNotResume) {
    RoutineHandle handle = h.StartRoutine(h.Ticker());
    Frames(2);
    int before = h.ticks;
    o.SetActive(false);
    // Checked without running a frame: deactivation ends the routine inside SetActive.
    EXPECT_FALSE(handle.Running());
    o.SetActive(true);
    Frames(3);
    EXPECT_EQ(h.ticks, before);
    // Starting on an inactive object does nothing.
    o.SetActive(false);
    RoutineHandle none = h.StartRoutine(h.Ticker());
    EXPECT_FALSE(none.Running());
}

TEST_F(Fixture, DestroyingTheObjectStopsItsRoutines) {
    RoutineHandle handle = h.StartRoutine(h.Ticker());
    Destroy(&o);
    // Destroy takes effect during a frame, so one must run first. The handle can still be asked
    // after its component is gone.
    Frames(1);
    EXPECT_FALSE(handle.Running());
}

TEST_F(Fixture, StopAllStopsOnlyThisComponentsRoutines) {
    Object& other = e.ActiveScene().CreateObject("other");
    Host& h2 = other.AddComponent<Host>();
    RoutineHandle a = h.StartRoutine(h.Ticker());
    RoutineHandle b = h.StartRoutine(h.WaitGame(5));
    RoutineHandle c = h2.StartRoutine(h2.Ticker());
    h.StopAllRoutines();
    EXPECT_FALSE(a.Running());
    EXPECT_FALSE(b.Running());
    EXPECT_TRUE(c.Running());
}

TEST_F(Fixture, NestedRoutineRunsToItsEndInsideTheOuter) {
    RoutineHandle handle = h.StartRoutine(h.Outer());
    EXPECT_EQ(h.log, (std::vector<std::string>{"outer.begin", "inner.begin"}));
    // A single frame ends both: the outer routine goes on in the same frame in which the inner one
    // finishes, without a wait of its own.
    Frames(1);
    EXPECT_EQ(h.log, (std::vector<std::string>{"outer.begin", "inner.begin", "inner.end", "outer.end"}));
    EXPECT_FALSE(handle.Running());
}

TEST_F(Fixture, PhysicsAndEndOfFrameWaitsResumeInTheirPhases) {
    h.StartRoutine(h.Phases());
    Frames(1);  // 1/60 s: no physics step yet
    EXPECT_TRUE(h.log.empty());
    Frames(1);  // a step runs, then the end of the frame
    // Two frames add up to 0.0333 s, so one 0.02 s step runs. An end-of-frame wait begun inside
    // that step is met in the same frame.
    EXPECT_EQ(h.log, (std::vector<std::string>{"after-step(in step)", "end-of-frame"}));
}

TEST_F(Fixture, ConditionIsTestedEachFrame) {
    bool flag = false;
    int resumed = 0;
    struct Waiter : Component {
        Routine Wait(bool* f, int* r) {
            // Captures the pointer, not the value, so the condition sees the flag change later. A
            // copied bool would stay false for good.
            co_await WaitUntil{[f] { return *f; }};
            ++*r;
        }
    };
    auto& w = o.AddComponent<Waiter>();
    w.StartRoutine(w.Wait(&flag, &resumed));
    Frames(5);
    EXPECT_EQ(resumed, 0);
    flag = true;
    Frames(1);
    EXPECT_EQ(resumed, 1);
    // Already true: goes on without waiting.
    w.StartRoutine(w.Wait(&flag, &resumed));
    EXPECT_EQ(resumed, 2);
}

TEST_F(Fixture, ARoutineThatThrowsEndsWithoutTakingOthersDown) {
    RoutineHandle bad = h.StartRoutine(h.Throws());
    RoutineHandle good = h.StartRoutine(h.Ticker());
    // The throw comes in the first frame; the second shows that the engine still runs afterwards.
    Frames(2);
    EXPECT_FALSE(bad.Running());
    EXPECT_TRUE(good.Running());
}

TEST_F(Fixture, ARoutineMayStopItselfOrDeactivateItsObject) {
    struct Self : Component {
        RoutineHandle mine;
        int after = 0;
        Routine StopMe() {
            // This wait is needed: mine is assigned after StartRoutine returns, so without it
            // StopRoutine would get a handle that is not set yet.
            co_await NextFrame{};
            StopRoutine(mine);
            ++after;  // runs on until the next wait, then the routine is gone
            co_await NextFrame{};
            ++after;
        }
        Routine HideMe() {
            co_await NextFrame{};
            // Deactivating the object stops this routine from within. It still runs on to its next
            // wait, but the increment after that is not reached.
            GetObject().SetActive(false);
            co_await NextFrame{};
            ++after;
        }
    };
    auto& s = o.AddComponent<Self>();
    s.mine = s.StartRoutine(s.StopMe());
    Frames(3);
    EXPECT_EQ(s.after, 1);
    RoutineHandle hide = s.StartRoutine(s.HideMe());
    Frames(3);
    EXPECT_FALSE(hide.Running());
    // Still the 1 that StopMe left behind; HideMe added nothing.
    EXPECT_EQ(s.after, 1);
}

// A condition that owns something (here a shared count) is handed over exactly once: when the
// routine ends, nothing it captured is left behind or released twice.
TEST_F(Fixture, ConditionsThatOwnStateAreReleasedExactlyOnce) {
    auto token = std::make_shared<int>(0);
    struct Owner : Component {
        Routine Wait(std::shared_ptr<int> t) {
            // Holds its own copy of the shared pointer, so the condition adds to the use count for
            // as long as it lives.
            auto ready = [t] { return *t > 0; };
            co_await WaitUntil(ready);
            auto notYet = [t] { return *t < 2; };
            co_await WaitWhile(notYet);
        }
    };
    auto& w = o.AddComponent<Owner>();
    // The value leads the routine through its waits: 0 holds it at the first, 1 passes that one
    // but holds it at the second, and 2 ends it.
    RoutineHandle handle = w.StartRoutine(w.Wait(token));
    Frames(2);
    EXPECT_TRUE(handle.Running());
    *token = 1;
    Frames(2);
    EXPECT_TRUE(handle.Running());
    *token = 2;
    Frames(2);
    EXPECT_FALSE(handle.Running());
    // Just the test's own pointer is left. A condition left behind would make this higher, and one
    // released twice would make it lower.
    EXPECT_EQ(token.use_count(), 1);
}
