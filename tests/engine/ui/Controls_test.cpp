/*
 * Works a slider, a toggle and a text field as a player would, with presses, drags, taps and typed
 * keys sent through the shared fixture. Each test builds its own canvas and records the control's
 * callbacks in a local vector, so the number and order of notifications are checked along with the
 * values. The parts that show a control's state, such as the fill, handle, checkmark and label,
 * are checked as well.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Slider.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;
using ui_test::UiFixture;

namespace {

// An 800 x 80 slider across the middle of a 1080 x 1920 screen: x from 140 to 940.
struct SliderScene {
    Slider* slider;
    RectTransform* fill;
    RectTransform* handle;
};

class Controls : public UiFixture {
protected:
    // Builds a track with a fill and a handle as its children and hooks both up to the slider. The
    // pointers returned are borrowed from the canvas's objects and must not be deleted.
    SliderScene MakeSlider(Object& canvas) {
        RectTransform& track = MakeRect(canvas, "slider", {0.5f, 0.5f}, {800.0f, 80.0f});
        track.GetObject().AddComponent<Image>();
        Slider& slider = track.GetObject().AddComponent<Slider>();
        RectTransform& fill = MakeRect(track.GetObject(), "fill", {0.0f, 0.0f}, {0.0f, 0.0f});
        fill.Stretch();
        // The fill lies over the track, so it is taken out of hit testing and presses there reach
        // the track beneath.
        fill.GetObject().AddComponent<Image>().raycastTarget = false;
        RectTransform& handle = MakeRect(track.GetObject(), "handle", {0.0f, 0.5f}, {60.0f, 100.0f});
        handle.pivot = {0.5f, 0.5f};
        handle.GetObject().AddComponent<Image>();
        slider.fillRect = &fill;
        slider.handleRect = &handle;
        return {&slider, &fill, &handle};
    }
};

}  // namespace

TEST_F(Controls, SliderFollowsPressAndDragAndMovesItsFillAndHandle) {
    Object& canvas = MakeCanvas();
    SliderScene s = MakeSlider(canvas);
    std::vector<float> changes;
    s.slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });

    // The value is the distance along the track: (540 - 140) / 800 = 0.5, and 740 gives 0.75 in
    // the same way. At 2000 the result would be 2.325, which is clamped to 1.
    Down({540.0f, 960.0f});
    EXPECT_NEAR(s.slider->Value(), 0.5f, 1e-5f);
    Move({740.0f, 990.0f});  // off the track vertically still drags
    EXPECT_NEAR(s.slider->Value(), 0.75f, 1e-5f);
    Move({2000.0f, 960.0f});
    EXPECT_FLOAT_EQ(s.slider->Value(), 1.0f) << "clamped at the end";
    Up({2000.0f, 960.0f});
    Move({140.0f, 960.0f});
    EXPECT_FLOAT_EQ(s.slider->Value(), 1.0f) << "no drag once released";

    // The release at the same spot and the move after it add no entry.
    ASSERT_EQ(changes.size(), 3u);
    EXPECT_NEAR(changes[0], 0.5f, 1e-5f);
    EXPECT_NEAR(changes[1], 0.75f, 1e-5f);
    EXPECT_FLOAT_EQ(changes[2], 1.0f);
    EXPECT_FLOAT_EQ(s.fill->anchorMax.x, 1.0f);
    EXPECT_FLOAT_EQ(s.handle->anchorMin.x, 1.0f);

    // The visuals must follow even when listeners are not told: a quarter of 800 is 200 pixels of
    // fill, and the handle's centre lands at 140 + 200 = 340.
    s.slider->SetValueWithoutNotify(0.25f);
    EXPECT_EQ(changes.size(), 3u);
    EXPECT_NEAR(s.fill->ScreenRect().width, 200.0f, 0.01f) << "a quarter of the 800-pixel track";
    EXPECT_NEAR(s.handle->ScreenRect().Center().x, 340.0f, 0.01f);
}

TEST_F(Controls, WholeNumberSliderSnapsAndReportsOnlyChanges) {
    Object& canvas = MakeCanvas();
    SliderScene s = MakeSlider(canvas);
    s.slider->minValue = 0.0f;
    s.slider->maxValue = 10.0f;
    s.slider->wholeNumbers = true;
    std::vector<float> changes;
    s.slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });

    Down({140.0f + 800.0f * 0.33f, 960.0f});  // 3.3 -> 3
    Move({140.0f + 800.0f * 0.34f, 960.0f});  // 3.4 -> 3: no change
    Move({140.0f + 800.0f * 0.76f, 960.0f});  // 7.6 -> 8
    Up({140.0f + 800.0f * 0.76f, 960.0f});
    EXPECT_EQ(changes, (std::vector<float>{3.0f, 8.0f}));
    EXPECT_FLOAT_EQ(s.slider->Value(), 8.0f);
    // Taken from the snapped value, 8 / 10, and not from the pointer's 0.76.
    EXPECT_NEAR(s.slider->NormalizedValue(), 0.8f, 1e-5f);
}

TEST_F(Controls, ToggleFlipsOnClicksAndShowsItsCheckmark) {
    Object& canvas = MakeCanvas();
    Image& box = MakeImage(canvas, "toggle", {0.5f, 0.5f}, {100.0f, 100.0f});
    Toggle& toggle = box.GetObject().AddComponent<Toggle>();
    Image& check = MakeImage(box.GetObject(), "check", {0.5f, 0.5f}, {60.0f, 60.0f});
    toggle.checkmark = &check;
    std::vector<bool> changes;
    toggle.onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    // A frame is run first so that the toggle can bring its checkmark in line with the off state.
    e.RunFrames(1);
    EXPECT_FALSE(check.Enabled()) << "off: no checkmark";

    Tap({540.0f, 960.0f});  // on the checkmark, which belongs to the toggle
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(check.Enabled());
    Tap({545.0f, 990.0f});
    EXPECT_FALSE(toggle.IsOn());
    Tap({100.0f, 100.0f});
    EXPECT_FALSE(toggle.IsOn()) << "a press elsewhere leaves it";
    toggle.interactable = false;
    Tap({540.0f, 960.0f});
    EXPECT_FALSE(toggle.IsOn());
    // Only the two taps that flipped the toggle are reported; the one outside and the one made
    // while it was not interactable leave no trace.
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

TEST_F(Controls, TextFieldTakesTypedTextWhileFocused) {
    Object& canvas = MakeCanvas();
    Image& box = MakeImage(canvas, "field", {0.5f, 0.5f}, {600.0f, 100.0f});
    TextField& field = box.GetObject().AddComponent<TextField>();
    Text& label = MakeRect(box.GetObject(), "text", {0.5f, 0.5f}, {580.0f, 90.0f}).GetObject().AddComponent<Text>();
    Text& placeholder =
        MakeRect(box.GetObject(), "placeholder", {0.5f, 0.5f}, {580.0f, 90.0f}).GetObject().AddComponent<Text>();
    placeholder.text = "Your name";
    field.textComponent = &label;
    field.placeholder = &placeholder;
    // The limit counts code points, not bytes: the final text has five characters but takes six
    // bytes in UTF-8, as ë needs two.
    field.characterLimit = 5;
    std::vector<std::string> submitted;
    field.onSubmit.AddListener([&](const std::string& s) { submitted.push_back(s); });

    ui.InputText("ignored");
    EXPECT_EQ(field.GetText(), "") << "not focused yet";

    Tap({540.0f, 960.0f});
    ASSERT_EQ(ui.FocusedField(), &field);
    ui.InputText("Zoë");
    // Without the control character three characters remain, and only two of them fit after the
    // three already there.
    ui.InputText("\x01<b>");  // control characters are dropped; the limit cuts at five
    EXPECT_EQ(field.GetText(), "Zoë<b");
    // The label is read after a frame has run, while the field's own text can be read at once.
    e.RunFrames(1);
    EXPECT_EQ(label.text, "Zoë<b");
    EXPECT_FALSE(label.richText) << "typed markup shows as typed";
    EXPECT_FALSE(placeholder.Enabled());
    ui.InputKey(UiKey::Backspace);
    ui.InputKey(UiKey::Backspace);
    EXPECT_EQ(field.GetText(), "Zoë") << "backspace removes whole code points";
    ui.InputKey(UiKey::Enter);
    EXPECT_EQ(submitted, (std::vector<std::string>{"Zoë"}));
    // Enter both submits the text and gives up the focus, so the next tap has to win it back.
    EXPECT_EQ(ui.FocusedField(), nullptr);

    Tap({540.0f, 960.0f});
    EXPECT_TRUE(field.IsFocused());
    Tap({100.0f, 100.0f});
    EXPECT_FALSE(field.IsFocused()) << "a press elsewhere takes the focus away";
    // With the focus gone the key has no field to act on, so the text stays whole.
    ui.InputKey(UiKey::Backspace);
    EXPECT_EQ(field.GetText(), "Zoë");
}
