/*
 * Exercises Destroy on objects and single components. A call only queues its target; the removal
 * happens when the engine finishes a frame, so every test runs frames before it looks. Ref handles
 * taken beforehand show the result, turning false once their target is gone.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "tests/engine/core/Recorder.h"

using namespace engine;
using core_test::Journal;
using core_test::Recorder;

TEST(Destroy, IsDeferredToTheEndOfTheFrameAndHandlesReadMissingAfter) {
    Journal j;  // outlives the engine, whose teardown still calls hooks
    Engine e;
    Object& parent = e.ActiveScene().CreateObject("parent");
    Object& child = e.ActiveScene().CreateObject("child", &parent);
    auto& rec = child.AddComponent<Recorder>(j, "child");
    Ref<Object> parentRef(parent), childRef(child);
    Ref<Recorder> recRef(rec);

    struct Killer : Component {
        Ref<Object> target;
        bool sawTargetAfterDestroy = false;
        void OnUpdate() override {
            if (!target) return;
            Destroy(target.Get());
            sawTargetAfterDestroy = static_cast<bool>(target);  // still there until the frame ends
        }
    };
    Object& k = e.ActiveScene().CreateObject("killer");
    auto& killer = k.AddComponent<Killer>();
    killer.target = parentRef;
    e.RunFrames(1);
    EXPECT_TRUE(killer.sawTargetAfterDestroy);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef) << "children go with their parent";
    EXPECT_FALSE(recRef);
    EXPECT_EQ(recRef.Get(), nullptr);
    EXPECT_EQ(j.lines.back(), "child.destroy");
    // Parent and child are both gone, which leaves the killer alone in the scene.
    EXPECT_EQ(e.ActiveScene().ObjectCount(), 1);
}

TEST(Destroy, AfterADelayInGameTime) {
    Engine e;
    Object& o = e.ActiveScene().CreateObject("o");
    Ref<Object> ref(o);
    Destroy(&o, 0.5f);
    e.RunFrames(29);  // 29/60 s < 0.5 s
    EXPECT_TRUE(ref);
    // 31 frames make about 0.517 s, just past the delay.
    e.RunFrames(2);
    EXPECT_FALSE(ref);

    // A frozen game clock holds the delayed destruction.
    Object& p = e.ActiveScene().CreateObject("p");
    Ref<Object> pref(p);
    Destroy(&p, 0.1f);
    Time::SetTimeScale(0.0f);
    // A full second of real time passes, ten times the delay, but the game clock stands still.
    e.RunFrames(60);
    EXPECT_TRUE(pref);
    Time::SetTimeScale(1.0f);
    // At normal speed 0.1 s takes six frames, so ten leave a margin.
    e.RunFrames(10);
    EXPECT_FALSE(pref);
}

TEST(Destroy, ASingleComponentLeavesTheObject) {
    Journal j;  // outlives the engine, whose teardown still calls hooks
    Engine e;
    Object& o = e.ActiveScene().CreateObject("o");
    auto& a = o.AddComponent<Recorder>(j, "a");
    o.AddComponent<Recorder>(j, "b");
    Ref<Recorder> aref(a);
    Destroy(&a);
    EXPECT_EQ(o.GetComponents<Recorder>().size(), 1u) << "a queued component is no longer found";
    e.RunFrames(1);
    EXPECT_FALSE(aref);
    ASSERT_NE(o.GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(o.GetComponent<Recorder>()->name, "b");
}

TEST(Destroy, HooksMayDestroyMoreWhileTearingDown) {
    Engine e;
    // Queues its successor from inside its own teardown. Since one frame must remove both objects,
    // the engine has to keep working through requests that arrive while it is already destroying.
    struct Chain : Component {
        Ref<Object> next;
        void OnDestroy() override {
            if (next) Destroy(next.Get());
        }
    };
    Object& a = e.ActiveScene().CreateObject("a");
    Object& b = e.ActiveScene().CreateObject("b");
    a.AddComponent<Chain>().next = Ref<Object>(b);
    Ref<Object> bref(b);
    Destroy(&a);
    e.RunFrames(1);
    EXPECT_FALSE(bref);
}
