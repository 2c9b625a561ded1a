/*
 * Checks which control lies under a point and what a press there leads to. The first tests ask for
 * the topmost control directly, which depends on canvas sort order, then on the hierarchy, and on
 * whether a covering item takes the pointer at all. The others send presses and releases through
 * the input control and run frames, then compare the button's callbacks, its tint and the capture
 * state. A press goes either to the interface or to the scene, even when the control that took it
 * is disabled.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using ui_test::UiFixture;

namespace {
// Middle of a 1080 x 1920 screen, where one canvas unit is one pixel, so items anchored at {0.5,
// 0.5} without an offset are centred here.
const Vector2 kCentre{540.0f, 960.0f};

// A scene component that reacts to presses the way gameplay input does: only when the press did
// not land on the interface.
struct ScenePressProbe : Component {
    // Has to be set before the first frame with a press; until then OnUpdate returns early and
    // does not touch it.
    UiSystem* ui = nullptr;
    int scenePresses = 0;
    int uiPresses = 0;
    // The counts come out right only if the interface has already decided who owns the press when
    // scene components update in the same frame.
    void OnUpdate() override {
        if (!Input::PointerPressed()) return;
        if (ui->PressLandedOnControl()) ++uiPresses;
        else ++scenePresses;
    }
};
}  // namespace

TEST_F(UiFixture, LaterSiblingsAndChildrenAreOnTopOfEarlierOnes) {
    Object& canvas = MakeCanvas();
    Image& back = MakeImage(canvas, "back", {0.5f, 0.5f}, {400.0f, 400.0f});
    Image& front = MakeImage(canvas, "front", {0.5f, 0.5f}, {200.0f, 200.0f});
    Image& child = MakeImage(back.GetObject(), "child", {0.5f, 0.5f}, {300.0f, 300.0f}, {0.0f, 120.0f});

    EXPECT_EQ(ui.ControlAt(kCentre), &front) << "front is a later sibling of back (and of back's child)";
    // The child spans y from -30 to 270 around the centre (offset 120, half height 150). At +150
    // it is clear of front, which ends at +100, but still lies over back, which ends at +200.
    EXPECT_EQ(ui.ControlAt(kCentre + Vector2(0.0f, 150.0f)), &child) << "a child draws over its parent";
    // Child reaches only 150 units to the left, so at -180 back is the one item left.
    EXPECT_EQ(ui.ControlAt(kCentre + Vector2(-180.0f, -180.0f)), &back);
    EXPECT_EQ(ui.ControlAt({10.0f, 10.0f}), nullptr);

    front.GetTransform().SetAsFirstSibling();
    EXPECT_EQ(ui.ControlAt(kCentre), &child) << "moved below back, front is covered now";
}

TEST_F(UiFixture, HigherSortOrderCanvasWinsWhateverTheCreationOrder) {
    Object& top = MakeCanvas("top", 10);
    Object& bottom = MakeCanvas("bottom", 0);
    Image& onTop = MakeImage(top, "a", {0.5f, 0.5f}, {100.0f, 100.0f});
    Image& below = MakeImage(bottom, "b", {0.5f, 0.5f}, {100.0f, 100.0f});
    EXPECT_EQ(ui.ControlAt(kCentre), &onTop);
    // No frame runs between this change and the next query, so the hit test must read the current
    // sort order and not one kept from an earlier call.
    top.GetComponent<Canvas>()->sortOrder = -1;
    EXPECT_EQ(ui.ControlAt(kCentre), &below);
}

TEST_F(UiFixture, APressOnAControlIsNotAPressOnTheScene) {
    Object& canvas = MakeCanvas();
    Image& img = MakeImage(canvas, "button", {0.5f, 0.5f}, {300.0f, 120.0f});
    img.GetObject().AddComponent<Button>();
    auto& probe = e.ActiveScene().CreateObject("probe").AddComponent<ScenePressProbe>();
    probe.ui = &ui;

    Down(kCentre);
    EXPECT_TRUE(ui.PressLandedOnControl());
    EXPECT_TRUE(ui.IsPointerOverControl());
    EXPECT_TRUE(ui.PointerCapturedByControl());
    Up(kCentre);
    EXPECT_TRUE(ui.PointerCapturedByControl()) << "the release of a captured press belongs to the interface too";
    // Capture outlives the release so that scene code running in the release frame can still see
    // it; the next frame drops it.
    e.RunFrames(1);
    EXPECT_FALSE(ui.PointerCapturedByControl());

    // The button covers x 390 to 690 and y 900 to 1020, so this point misses it and the press
    // belongs to the scene.
    Down({100.0f, 100.0f});
    EXPECT_FALSE(ui.PressLandedOnControl());
    EXPECT_FALSE(ui.IsPointerOverControl());
    Up({100.0f, 100.0f});

    // One press each: the frames for the releases and the frame in between must not count a press
    // again.
    EXPECT_EQ(probe.uiPresses, 1);
    EXPECT_EQ(probe.scenePresses, 1);
}

TEST_F(UiFixture, WhatDoesNotTakeThePointerLetsItThroughToTheControlBelow) {
    struct Case {
        const char* name;
        std::function<void(Image& cover, Object& coverParent)> make;
        bool blocks;
    };
    // Being invisible through a colour alpha of 0 is not enough to let the pointer through; a
    // cover has to be switched off, or its own flag or its group's must give up raycasts.
    const Case cases[] = {
        {"a plain cover blocks", [](Image&, Object&) {}, true},
        {"a fully transparent cover still blocks", [](Image& c, Object&) { c.color.a = 0.0f; }, true},
        {"raycastTarget off", [](Image& c, Object&) { c.raycastTarget = false; }, false},
        {"disabled image", [](Image& c, Object&) { c.SetEnabled(false); }, false},
        {"inactive object", [](Image& c, Object&) { c.GetObject().SetActive(false); }, false},
        {"inactive parent", [](Image&, Object& p) { p.SetActive(false); }, false},
        {"group without raycasts", [](Image&, Object& p) { p.AddComponent<CanvasGroup>().blocksRaycasts = false; },
         false},
    };
    for (const Case& c : cases) {
        Engine local;
        // The engine is new for each case but the input state is static, so a press left from the
        // previous case would otherwise carry over.
        InputControl::Reset();
        auto& localUi = local.AddSystem<UiSystem>();
        Object& canvas = local.ActiveScene().CreateObject("canvas");
        canvas.AddComponent<Canvas>();
        Object& buttonObject = local.ActiveScene().CreateObject("button", &canvas);
        buttonObject.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {300.0f, 300.0f});
        buttonObject.AddComponent<Image>();
        int clicks = 0;
        buttonObject.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
        // Created after the button under the same canvas, so the 600-unit cover lies on top of the
        // whole 300-unit button.
        Object& coverParent = local.ActiveScene().CreateObject("coverParent", &canvas);
        Object& coverObject = local.ActiveScene().CreateObject("cover", &coverParent);
        coverObject.AddComponent<RectTransform>().Place({0.5f, 0.5f}, {600.0f, 600.0f});
        Image& cover = coverObject.AddComponent<Image>();
        c.make(cover, coverParent);

        EXPECT_EQ(localUi.ControlAt(kCentre) == &cover, c.blocks) << c.name;
        InputControl::PointerDown(kCentre);
        local.RunFrames(1);
        // Clears the press edge of the frame before, so the next frame sees the release alone.
        InputControl::BeginFrame();
        InputControl::PointerUp(kCentre);
        local.RunFrames(1);
        InputControl::BeginFrame();
        EXPECT_EQ(clicks, c.blocks ? 0 : 1) << c.name;
    }
}

TEST_F(UiFixture, ButtonCallsDownUpAndClickOnlyWhenReleasedOverIt) {
    Object& canvas = MakeCanvas();
    Image& img = MakeImage(canvas, "button", {0.5f, 0.5f}, {300.0f, 120.0f});
    Button& button = img.GetObject().AddComponent<Button>();
    std::vector<std::string> calls;
    button.onDown.AddListener([&] { calls.push_back("down"); });
    button.onUp.AddListener([&] { calls.push_back("up"); });
    button.onClick.AddListener([&] { calls.push_back("click"); });
    button.onClick.AddListener([&] { calls.push_back("click2"); });

    Down(kCentre);
    EXPECT_TRUE(button.IsPressed());
    EXPECT_EQ(img.StateTint(), button.colors.pressedColor) << "the pressed look shows while held";
    Up(kCentre);
    EXPECT_EQ(img.StateTint(), button.colors.normalColor);
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "up", "click", "click2"}));

    calls.clear();
    Down(kCentre);
    Move({10.0f, 10.0f});
    // Up still fires for a release away from the button, so code that reacted to down can undo it;
    // only the click depends on where the pointer is.
    Up({10.0f, 10.0f});
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "up"})) << "dragged off before release: no click";

    calls.clear();
    // Removes both click listeners and leaves down and up in place, which shows that the events
    // keep separate lists.
    button.onClick.RemoveAllListeners();
    Tap(kCentre);
    EXPECT_EQ(calls, (std::vector<std::string>{"down", "up"}));
}

TEST_F(UiFixture, ADisabledButtonBlocksThePressButDoesNothing) {
    Object& canvas = MakeCanvas();
    Image& img = MakeImage(canvas, "button", {0.5f, 0.5f}, {300.0f, 120.0f});
    Button& button = img.GetObject().AddComponent<Button>();
    int calls = 0;
    button.onDown.AddListener([&] { ++calls; });
    button.onClick.AddListener([&] { ++calls; });
    button.interactable = false;
    Down(kCentre);
    EXPECT_TRUE(ui.PressLandedOnControl()) << "still not a press on the scene";
    Up(kCentre);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(img.StateTint(), button.colors.disabledColor);

    // Switches the button's own flag back on first, so that the group on the canvas is the only
    // thing left that can stop the tap.
    button.interactable = true;
    canvas.AddComponent<CanvasGroup>().interactable = false;
    Tap(kCentre);
    EXPECT_EQ(calls, 0) << "a group switched off disables the controls below it";
    EXPECT_FALSE(button.IsInteractable());
}

TEST_F(UiFixture, ATapWithinOneFrameClicksOnce) {
    Object& canvas = MakeCanvas();
    Image& img = MakeImage(canvas, "button", {0.5f, 0.5f}, {300.0f, 120.0f});
    int clicks = 0;
    img.GetObject().AddComponent<Button>().onClick.AddListener([&] { ++clicks; });
    InputControl::BeginFrame();
    // Both edges are set before a frame runs, so the interface must handle press and release in
    // one update; a check of the held state alone would miss the tap.
    InputControl::PointerDown(kCentre);
    InputControl::PointerUp(kCentre);
    e.RunFrames(3);  // the edges are never cleared here: the tap must still count once
    EXPECT_EQ(clicks, 1);
}
