/*
 * Drives a real engine frame by frame and compares the hook lines that Recorder components leave
 * in a Journal with the expected order. Hooks come from two places: some run inside calls such as
 * AddComponent and SetActive, others inside RunFrames. That is why the tests check the journal
 * both before and after running frames. The last test counts calls instead, because it cares about
 * how often hooks run while the scene changes under the pass.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/Recorder.h"

using namespace engine;
using core_test::Journal;
using core_test::Recorder;

namespace {
// Keeps the lines that end in the suffix, in journal order. The length test must come first: the
// sizes are unsigned, so subtracting a longer suffix would wrap around to a huge position.
std::vector<std::string> Filter(const Journal& j, const std::string& suffix) {
    std::vector<std::string> out;
    for (const auto& l : j.lines)
        if (l.size() >= suffix.size() && l.compare(l.size() - suffix.size(), suffix.size(), suffix) == 0)
            out.push_back(l);
    return out;
}
}  // namespace

TEST(Lifecycle, HooksRunInOrderOverAnObjectsLife) {
    Journal j;  // outlives the engine, whose teardown still calls hooks
    Engine e;
    Object& o = e.ActiveScene().CreateObject("a");
    o.AddComponent<Recorder>(j, "a");
    // Create and enable have run by the time AddComponent returns, with no frame in between. Start
    // is missing here because it waits for the first frame.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.create", "a.enable"}));
    j.Clear();

    // 1/60 s frames with a 0.02 s physics step: the first frame has no step yet.
    e.RunFrames(2);
    // One frame adds 0.0167 s, short of 0.02; two add 0.0333 s, enough for one step. So the single
    // step belongs to the second frame and comes before that frame's update.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.start", "a.update", "a.late", "a.step", "a.update", "a.late"}));
    j.Clear();

    o.SetActive(false);
    o.SetActive(true);
    // Destruction is deferred: the journal below still holds just the two lines from the SetActive
    // calls, and the object goes during the next frame.
    Destroy(&o);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"a.disable", "a.enable"}));
    e.RunFrames(1);
    // Checking from the end leaves open whether the object still gets other hooks in its last
    // frame; it fixes just that disable comes right before destroy.
    EXPECT_EQ(j.lines.back(), "a.destroy");
    EXPECT_EQ(j.lines[j.lines.size() - 2], "a.disable");
}

TEST(Lifecycle, TemplateHooksRunAfterTheWholeTreeIsBuilt) {
    Journal j;  // outlives the engine, whose teardown still calls hooks
    Engine e;
    // No child count can be -1, so this value surviving would show that OnCreate did not run.
    int childSeenAtCreate = -1;
    struct Probe : Component {
        int* seen;
        explicit Probe(int* s) : seen(s) {}
        void OnCreate() override { *seen = GetTransform().ChildCount(); }
    };
    TemplateRef t = MakeTemplate("thing", [&](Object& root) {
        const size_t before = j.lines.size();
        // Added before the child exists, so the probe can see one child only if its OnCreate is
        // held back until the builder has returned.
        root.AddComponent<Probe>(&childSeenAtCreate);
        root.AddComponent<Recorder>(j, "root");
        Object& child = CreateObject("child", &root);
        child.AddComponent<Recorder>(j, "child");
        EXPECT_EQ(j.lines.size(), before) << "no hook may run while the template builds";
    });
    Object& a = Instantiate(t, Vector3(1, 2, 3), Euler(0, 90, 0));
    Object& b = Instantiate(t, Vector3(-1, 0, 0), kIdentity, &a);
    EXPECT_EQ(childSeenAtCreate, 1);
    // Hooks go object by object: the root gets both create and enable before the child gets its
    // create. The second instance repeats the same four lines.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"root.create", "root.enable", "child.create", "child.enable",
                                                 "root.create", "root.enable", "child.create", "child.enable"}));
    EXPECT_NEAR(a.transform.Position().y, 2.0f, 1e-5f);
    EXPECT_EQ(b.transform.Parent(), &a);
    // The pose given to Instantiate is in world space even with a parent. Taken as local, (-1, 0,
    // 0) turned by a's 90 degrees and moved by (1, 2, 3) would give x = 1.
    EXPECT_NEAR(b.transform.Position().x, -1.0f, 1e-5f);
}

TEST(Lifecycle, InactiveObjectsWaitForCreationUntilActivated) {
    Journal j;  // outlives the engine, whose teardown still calls hooks
    Engine e;
    Object& parent = e.ActiveScene().CreateObject("parent");
    parent.SetActive(false);
    Object& child = e.ActiveScene().CreateObject("child", &parent);
    child.AddComponent<Recorder>(j, "c");
    EXPECT_FALSE(child.ActiveInHierarchy());
    EXPECT_TRUE(child.ActiveSelf());
    e.RunFrames(1);
    EXPECT_TRUE(j.lines.empty());
    // The held-back create and enable run inside this call, as the check before the next frame
    // shows.
    parent.SetActive(true);
    EXPECT_EQ(j.lines, (std::vector<std::string>{"c.create", "c.enable"}));
    e.RunFrames(1);
    EXPECT_EQ(Filter(j, ".start").size(), 1u);
}

TEST(Lifecycle, DisabledComponentGetsNoFrameHooks) {
    Journal j;  // outlives the engine, whose teardown still calls hooks
    Engine e;
    Object& o = e.ActiveScene().CreateObject("a");
    auto& r = o.AddComponent<Recorder>(j, "a");
    r.SetEnabled(false);
    e.RunFrames(3);
    EXPECT_TRUE(Filter(j, ".update").empty());
    EXPECT_TRUE(Filter(j, ".start").empty());
    r.SetEnabled(true);
    e.RunFrames(1);
    // Start and update both arrive in the first frame after enabling, so the late start does not
    // cost a frame.
    EXPECT_EQ(Filter(j, ".start").size(), 1u);
    EXPECT_EQ(Filter(j, ".update").size(), 1u);
    EXPECT_TRUE(r.IsActiveAndEnabled());
}

TEST(Lifecycle, ComponentAddedDuringUpdateStartsNextFrame) {
    Journal j;  // outlives the engine, whose teardown still calls hooks
    Engine e;
    // Adds one Recorder from inside the update pass. The done flag keeps the second frame from
    // adding another.
    struct Spawner : Component {
        Journal* j;
        bool done = false;
        explicit Spawner(Journal* jj) : j(jj) {}
        void OnUpdate() override {
            if (done) return;
            done = true;
            GetObject().AddComponent<Recorder>(*j, "late");
        }
    };
    Object& o = e.ActiveScene().CreateObject("a");
    o.AddComponent<Spawner>(&j);
    e.RunFrames(1);
    // The new component gets neither start nor late update in the frame that made it, although the
    // late pass was still to come.
    EXPECT_EQ(j.lines, (std::vector<std::string>{"late.create", "late.enable"}));
    e.RunFrames(1);
    EXPECT_EQ(j.lines[2], "late.start");
}

// The frame passes walk a copy of the component list kept between passes: a hook that moves its
// object to the persistent scene, or adds objects, in the middle of the pass must not make anyone
// update twice or be skipped, in that frame or later.
TEST(Lifecycle, EveryComponentUpdatesOnceWhileHooksReshapeTheScene) {
    Engine e;
    struct Counter : Component {
        int updates = 0;
        int lates = 0;
        bool moveOnFrame2 = false;
        bool spawnOnFrame2 = false;
        void OnUpdate() override {
            ++updates;
            // The count is raised first, so this holds in frame 2. Objects c2 to c5 still have
            // their turn to come when c1 leaves the scene.
            if (updates == 2 && moveOnFrame2) GetObject().MakePersistent();
            if (updates == 2 && spawnOnFrame2) CreateObject("spawned").AddComponent<Counter>();
        }
        void OnLateUpdate() override { ++lates; }
    };
    std::vector<Counter*> counters;
    for (int i = 0; i < 6; ++i) counters.push_back(&e.ActiveScene().CreateObject("c" + std::to_string(i)).AddComponent<Counter>());
    counters[1]->moveOnFrame2 = true;
    counters[3]->spawnOnFrame2 = true;
    for (int frame = 1; frame <= 4; ++frame) {
        e.RunFrames(1);
        for (int i = 0; i < 6; ++i) {
            // Checked after each frame rather than once at the end, so that a skipped update
            // cannot be hidden by a double one later.
            EXPECT_EQ(counters[static_cast<size_t>(i)]->updates, frame) << "c" << i << " frame " << frame;
            EXPECT_EQ(counters[static_cast<size_t>(i)]->lates, frame) << "c" << i << " frame " << frame;
        }
    }
    EXPECT_EQ(e.PersistentScene().FindByName("c1"), &counters[1]->GetObject());
    Counter* spawned = e.ActiveScene().FindByName("spawned")->GetComponent<Counter>();
    // Frames 3 and 4 make two updates; three would mean it also ran in frame 2.
    EXPECT_EQ(spawned->updates, 2) << "made in frame 2: starts in frame 3";
}
