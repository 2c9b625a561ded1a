/*
 * Builds one canvas whose labels and buttons are shown, disabled, faded out or placed under an
 * inactive panel, then parses the UI system's JSON dump and checks that it lists just the ones
 * that can be seen. A button that is merely not interactable still counts as visible and is listed
 * with that flag. The test runs no frame of its own between building the scene and asking for the
 * dump, so the result has to come from the scene as it stands at the call.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using ui_test::UiFixture;

TEST_F(UiFixture, DumpListsExactlyTheVisibleLabelsAndButtons) {
    Object& canvas = MakeCanvas();
    auto label = [&](Object& parent, const std::string& name, const std::string& text) -> Text& {
        Text& t = MakeRect(parent, name, {0.0f, 1.0f}, {300.0f, 80.0f}).GetObject().AddComponent<Text>();
        t.text = text;
        return t;
    };
    Text& title = label(canvas, "title", "SpeedUp <color=red>x2</color>");
    title.color = {0.0f, 0.5f, 1.0f, 1.0f};
    label(canvas, "hidden", "hidden").SetEnabled(false);
    Object& closedPanel = MakeRect(canvas, "closedPanel", {0.5f, 0.5f}, {10.0f, 10.0f}).GetObject();
    label(closedPanel, "underInactive", "under an inactive parent");
    closedPanel.SetActive(false);
    // Nothing on the label itself hides it; the group's alpha of 0 above it is the sole reason for
    // leaving it out.
    Object& fadedPanel = MakeRect(canvas, "fadedPanel", {0.5f, 0.5f}, {10.0f, 10.0f}).GetObject();
    fadedPanel.AddComponent<CanvasGroup>().alpha = 0.0f;
    label(fadedPanel, "faded", "faded out");

    Image& play = MakeImage(canvas, "PlayButton", {0.5f, 0.0f}, {400.0f, 150.0f}, {0.0f, 100.0f});
    play.GetObject().AddComponent<Button>();
    // Added after closedPanel was switched off, whereas the label under it was added before; both
    // orders have to hide the item.
    Image& shop = MakeImage(closedPanel, "ShopButton", {0.5f, 0.5f}, {10.0f, 10.0f});
    shop.GetObject().AddComponent<Button>();
    Image& locked = MakeImage(canvas, "Locked", {1.0f, 1.0f}, {100.0f, 100.0f});
    locked.GetObject().AddComponent<Button>().interactable = false;

    // Half the canvas width of 1080 units, so the expected sizes and offsets below are the canvas
    // values times 0.5.
    InputControl::SetScreenSize({540.0f, 960.0f});
    const nlohmann::json dump = nlohmann::json::parse(ui.DumpJson());
    ASSERT_EQ(dump["labels"].size(), 1u) << dump.dump(2);
    const auto& l = dump["labels"][0];
    EXPECT_EQ(l["name"], "title");
    EXPECT_EQ(l["path"], "Canvas/title");
    EXPECT_EQ(l["text"], "SpeedUp x2");
    EXPECT_EQ(l["markup"], "SpeedUp <color=red>x2</color>");
    // Pinned to the top left: at the origin of the dump's top-left coordinates, half size.
    EXPECT_FLOAT_EQ(l["rect"]["x"].get<float>(), 0.0f);
    EXPECT_FLOAT_EQ(l["rect"]["y"].get<float>(), 0.0f);
    EXPECT_FLOAT_EQ(l["rect"]["w"].get<float>(), 150.0f);
    EXPECT_FLOAT_EQ(l["rect"]["h"].get<float>(), 40.0f);
    EXPECT_FLOAT_EQ(l["color"][2].get<float>(), 1.0f);

    std::set<std::string> buttons;
    for (const auto& b : dump["buttons"]) buttons.insert(b["name"].get<std::string>());
    EXPECT_EQ(buttons, (std::set<std::string>{"PlayButton", "Locked"}));
    for (const auto& b : dump["buttons"]) {
        if (b["name"] == "PlayButton") {
            EXPECT_TRUE(b["interactable"].get<bool>());
            // 200 x 75 pixels, 50 pixels above the bottom of a 960-pixel screen.
            EXPECT_FLOAT_EQ(b["rect"]["x"].get<float>(), 170.0f);
            // The dump counts y downwards, so the button's top edge is at 960 - 50 - 75 = 835.
            EXPECT_FLOAT_EQ(b["rect"]["y"].get<float>(), 960.0f - 50.0f - 75.0f);
            EXPECT_FLOAT_EQ(b["rect"]["w"].get<float>(), 200.0f);
        } else {
            EXPECT_FALSE(b["interactable"].get<bool>());
        }
    }
    EXPECT_FLOAT_EQ(dump["screen"]["w"].get<float>(), 540.0f);
}
