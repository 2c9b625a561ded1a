/*
 * Checks how scenes find objects, build them from templates, and replace one another. Scenes are
 * registered under an index with a builder function; Load or LoadAsync asks for one, and the
 * frames run afterwards carry the change through. The free functions used here, such as
 * CreateObject and FindWithTag, are not handed an engine, so each test creates one first.
 */
#include <gtest/gtest.h>

#include "tests/engine/core/Recorder.h"

using namespace engine;
using core_test::Journal;
using core_test::Recorder;

namespace {
// The id tells which of several equal components a search returned.
struct Marker : Component {
    int id = 0;
};
}  // namespace

TEST(Scene, FindsByTypeAndTagAmongActiveObjects) {
    Engine e;
    Object& a = e.ActiveScene().CreateObject("a");
    a.SetTag("Boy");
    a.AddComponent<Marker>().id = 1;
    Object& b = e.ActiveScene().CreateObject("b");
    b.SetTag("Ball");
    b.AddComponent<Marker>().id = 2;
    Object& hidden = e.ActiveScene().CreateObject("hidden");
    hidden.SetTag("Ball");
    hidden.AddComponent<Marker>().id = 3;
    // Deactivated after it got its tag and marker, so it matches both searches and is left out
    // solely for being inactive: one Ball instead of two, two markers instead of three.
    hidden.SetActive(false);

    EXPECT_EQ(FindWithTag("Boy"), &a);
    EXPECT_EQ(FindObjectsWithTag("Ball").size(), 1u);
    EXPECT_EQ(FindWithTag("Nothing"), nullptr);
    EXPECT_EQ(FindObjectsOfType<Marker>().size(), 2u);
    EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 3u);
    EXPECT_EQ(FindObjectOfType<Marker>()->id, 1);
    // Appending gives the same list after what the buffer held, and again after it is cleared.
    std::vector<Marker*> buffer{nullptr};
    // The buffer already holds one null entry that must stay in front, which is why the comparison
    // below skips the first element.
    e.ActiveScene().AppendObjectsOfType(buffer, true);
    const std::vector<Marker*> found = e.ActiveScene().FindObjectsOfType<Marker>(true);
    EXPECT_EQ(std::vector<Marker*>(buffer.begin() + 1, buffer.end()), found);
    buffer.clear();
    e.ActiveScene().AppendObjectsOfType(buffer);
    // The size is asserted because the next lines index into the buffer.
    ASSERT_EQ(buffer.size(), 2u);
    EXPECT_EQ(buffer[0]->id, 1);
    EXPECT_EQ(buffer[1]->id, 2);
    EXPECT_TRUE(b.CompareTag("Ball"));
    EXPECT_EQ(a.transform.Find("missing"), nullptr);
}

TEST(Scene, TemplatesInstantiateManyTimesUnderAParent) {
    Engine e;
    TemplateRef coin = MakeTemplate("coin", [](Object& root) {
        root.SetTag("Coin");
        root.AddComponent<Marker>();
        CreateObject("shine", &root);
    });
    Object& pool = CreateObject("pool");
    for (int i = 0; i < 30; ++i) {
        Object& c = Instantiate(coin, Vector3(static_cast<float>(i), 0, 0), kIdentity, &pool);
        c.SetActive(false);
    }
    EXPECT_EQ(pool.transform.ChildCount(), 30);
    EXPECT_EQ(pool.transform.Child(7)->transform.Position().x, 7.0f);
    // The path is walked by name, one level per part. All thirty instances are called coin, so the
    // test asks just that some match exists.
    EXPECT_NE(pool.transform.Find("coin/shine"), nullptr);
    // Each instance was deactivated after it was made, so the tag search finds none, while the
    // marker search that includes inactive objects still finds thirty.
    EXPECT_EQ(FindObjectsWithTag("Coin").size(), 0u);
    EXPECT_EQ(FindObjectsOfType<Marker>(true).size(), 30u);
}

TEST(Scene, PersistentObjectsSurviveSceneChanges) {
    Journal j;  // outlives the engine, whose teardown still calls hooks
    Engine e;
    e.Scenes().Register(0, "first", [&](Scene& s) {
        Object& keep = s.CreateObject("kit");
        keep.AddComponent<Recorder>(j, "kit");
        keep.MakePersistent();
        s.CreateObject("level").AddComponent<Recorder>(j, "level");
    });
    e.Scenes().Register(1, "second", [&](Scene& s) { s.CreateObject("game").AddComponent<Recorder>(j, "game"); });
    e.Scenes().Load(0);
    e.RunFrames(2);
    // Taken before the second load and tested again after it, so it has to report whether the
    // object is still alive, which a raw pointer could not.
    Ref<Object> kit(e.PersistentScene().FindByName("kit"));
    ASSERT_TRUE(kit);
    EXPECT_NE(std::find(j.lines.begin(), j.lines.end(), "kit.create"), j.lines.end());
    e.Scenes().Load(1);
    e.RunFrames(2);
    EXPECT_TRUE(kit) << "the persistent object survives";
    EXPECT_EQ(e.Scenes().ActiveIndex(), 1);
    EXPECT_NE(std::find(j.lines.begin(), j.lines.end(), "level.destroy"), j.lines.end());
    // Checked beside the level object's destroy line: the old scene really was torn down, and the
    // kit was not part of it.
    EXPECT_EQ(std::find(j.lines.begin(), j.lines.end(), "kit.destroy"), j.lines.end());
    EXPECT_NE(e.ActiveScene().FindByName("game"), nullptr);
}

TEST(Scene, AsyncLoadHoldsActivationUntilAllowed) {
    Engine e;
    bool built = false;
    e.Scenes().Register(1, "game", [&](Scene& s) {
        built = true;
        s.CreateObject("root");
    });
    auto op = e.Scenes().LoadAsync(1);
    op->allowSceneActivation = false;
    e.RunFrames(30);
    EXPECT_FALSE(built);
    // While activation is held, progress stops at 0.9 and the builder has not run; the last tenth
    // stands for the activation itself.
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    op->allowSceneActivation = true;
    // One frame after permission is enough to build the scene and finish the operation.
    e.RunFrames(1);
    EXPECT_TRUE(built);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
}

TEST(Scene, SceneBuildersRunTheirHooksAfterTheWholeSceneExists) {
    Engine e;
    Marker* seen = nullptr;
    struct Wiring : Component {
        // Points at the test's local pointer, so the result can be read after the hook has run.
        Marker** out;
        explicit Wiring(Marker** o) : out(o) {}
        void OnCreate() override { *out = FindObjectOfType<Marker>(); }
    };
    e.Scenes().Register(0, "game", [&](Scene& s) {
        // Made before the marker on purpose: if OnCreate ran as soon as the component was added,
        // the search would find nothing and seen would stay null.
        s.CreateObject("root").AddComponent<Wiring>(&seen);
        s.CreateObject("late").AddComponent<Marker>().id = 9;
    });
    e.Scenes().Load(0);
    e.RunFrames(1);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->id, 9);
}
