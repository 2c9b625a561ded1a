// Pointer event files: the line format, a replay through the input's pointer road, and a run
// played by hand in a window recorded and replayed without one.
#include "engine/input/PointerScript.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>

#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/render/Window.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

// InputControl keeps its state between tests, so each one starts from a reset input with a known
// screen of 540 by 960 drawable pixels.
class PointerScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        InputControl::Reset();
        InputControl::SetScreenSize(Vector2(540.0f, 960.0f));
        InputControl::SetWindowSize(Vector2(0.0f));
    }
    void TearDown() override {
        // The observer goes first: the replay test installs a lambda holding a reference to a
        // local vector, and that vector is gone by the time TearDown runs. An observer left in
        // place would write to dead memory on the next pointer event.
        InputControl::SetPointerObserver({});
        InputControl::Reset();
    }
};

// The cases vary what the format leaves free: member order, spacing, blanks around the object and
// a trailing carriage return. Frame 9000000000 doesn't fit in 32 bits, so the number must stay
// 64-bit all the way through. The fractions 10.5 and -3.25 are exact in a float, which lets the
// events be compared with plain equality.
TEST_F(PointerScriptTest, ReadsGoodLines) {
    struct Case {
        const char* line;
        PointerEvent event;
    } cases[] = {
        {R"({"frame": 0, "kind": "down", "x": 270, "y": 1480})", {0, PointerKind::Down, 270.0f, 1480.0f}},
        {R"({"frame":12,"kind":"move","x":10.5,"y":-3.25})", {12, PointerKind::Move, 10.5f, -3.25f}},
        {R"(  {"y": 2, "x": 1, "kind": "up", "frame": 9000000000}  )", {9000000000LL, PointerKind::Up, 1.0f, 2.0f}},
        {"{\"frame\": 3, \"kind\": \"up\", \"x\": 0, \"y\": 0}\r", {3, PointerKind::Up, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        std::string why;
        auto event = ParsePointerEvent(c.line, &why);
        // This has to be an ASSERT, because the next line dereferences the optional.
        ASSERT_TRUE(event.has_value()) << c.line << ": " << why;
        EXPECT_EQ(*event, c.event) << c.line;
    }
}

// Each kind of malformed line, placed after good and blank lines, refuses the file naming its
// line number and what is wrong.
TEST_F(PointerScriptTest, RefusesAMalformedLineNamingItsNumber) {
    const std::string good = "{\"frame\": 5, \"kind\": \"down\", \"x\": 1, \"y\": 2}\n\n";  // lines 1 and 2
    struct Case {
        const char* line;
        const char* mentions;
    } cases[] = {
        {R"({"frame": 5, "kind": "down", "x": 1)", "not valid JSON"},
        {R"([5, "down", 1, 2])", "not a JSON object"},
        {R"("down")", "not a JSON object"},
        {R"({"kind": "down", "x": 1, "y": 2})", "\"frame\" is missing"},
        {R"({"frame": 6, "x": 1, "y": 2})", "\"kind\" is missing"},
        {R"({"frame": 6, "kind": "down", "y": 2})", "\"x\" is missing"},
        {R"({"frame": 6, "kind": "down", "x": 2})", "\"y\" is missing"},
        {R"({"frame": 6.5, "kind": "down", "x": 1, "y": 2})", "\"frame\" must be an integer"},
        {R"({"frame": "6", "kind": "down", "x": 1, "y": 2})", "\"frame\" must be an integer"},
        {R"({"frame": -1, "kind": "down", "x": 1, "y": 2})", "\"frame\" must be 0 or more"},
        {R"({"frame": 6, "kind": "tap", "x": 1, "y": 2})", "\"kind\" must be \"down\", \"move\" or \"up\", got \"tap\""},
        {R"({"frame": 6, "kind": "DOWN", "x": 1, "y": 2})", "got \"DOWN\""},
        {R"({"frame": 6, "kind": 1, "x": 1, "y": 2})", "\"kind\" must be a string"},
        {R"({"frame": 6, "kind": "down", "x": "1", "y": 2})", "\"x\" must be a number"},
        {R"({"frame": 6, "kind": "down", "x": 1, "y": null})", "\"y\" must be a number"},
        {R"({"frame": 6, "kind": "down", "x": 1e39, "y": 2})", "\"x\" is out of range"},
        {R"({"frame": 6, "kind": "down", "x": 1, "y": 2, "button": 1})", "unknown member \"button\""},
        {R"({"frame": 4, "kind": "down", "x": 1, "y": 2})", "\"frame\" 4 comes before the previous event's frame 5"},
    };
    for (const Case& c : cases) {
        // Good lines follow the bad one as well, so a parser that skipped the bad line and went on
        // would return a script and fail here.
        const std::string text = good + c.line + "\n" + good;
        std::string error;
        EXPECT_FALSE(ParsePointerScript(text, &error).has_value()) << c.line;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // starts-with test.
        EXPECT_EQ(error.rfind("line 3: ", 0), 0u) << c.line << " -> " << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.line << " -> " << error;
    }
}

// The values 0.1, 1/3 and 3.0e-7 have no exact short decimal form, so the formatter must write
// enough digits for the same float to come back; the comparison allows no tolerance. Frames 0 and
// 7 appear twice because several events may share a frame.
TEST_F(PointerScriptTest, FormatReadsBackToTheSameEvents) {
    const std::vector<PointerEvent> events = {
        {0, PointerKind::Down, 270.0f, 1480.0f},   {0, PointerKind::Move, 271.0f, 1479.0f},
        {7, PointerKind::Move, 0.1f, 959.999f},    {7, PointerKind::Up, 1.0f / 3.0f, 123456.75f},
        {40, PointerKind::Down, -12.0f, 3.0e-7f},  {41, PointerKind::Up, 539.0f, 0.0f},
    };
    std::string text;
    // The formatter returns the bare object, and the caller ends the line.
    for (const PointerEvent& e : events) text += FormatPointerEvent(e) + "\n";
    std::string error;
    auto back = ParsePointerScript(text, &error);
    ASSERT_TRUE(back.has_value()) << error << "\n" << text;
    EXPECT_EQ(*back, events);
    // The text itself is pinned too: whole coordinates are written without a decimal point, and
    // the members keep this order.
    EXPECT_EQ(FormatPointerEvent(events[0]), R"({"frame": 0, "kind": "down", "x": 270, "y": 1480})");
    // An empty file (or only blank lines) is a script with no events.
    ASSERT_TRUE(ParsePointerScript("\n  \n").has_value());
    EXPECT_TRUE(ParsePointerScript("\n  \n")->empty());
}

// Events play in the frames they name, converted from window pixels at the top left to the
// pointer's drawable pixels at the bottom left, with the edges a person's tap makes.
TEST_F(PointerScriptTest, ReplayFeedsEachFrameItsEventsThroughThePointerRoad) {
    InputControl::SetWindowSize(Vector2(270.0f, 480.0f));  // a high-density screen: 2 drawable pixels per window pixel
    std::vector<std::pair<PointerKind, Vector2>> seen;
    InputControl::SetPointerObserver([&](PointerKind k, const Vector2& p) { seen.push_back({k, p}); });
    // Frames 0, 1 and 4 have no events, frame 3 has two, and the last event lies beyond the five
    // frames of the loop below.
    PointerReplay replay({{2, PointerKind::Down, 100.0f, 40.0f},
                          {3, PointerKind::Move, 110.0f, 60.0f},
                          {3, PointerKind::Up, 120.0f, 80.0f},
                          {6, PointerKind::Down, 1.0f, 1.0f}});
    struct Frame {
        bool pressed, held, released;
        Vector2 position;
    };
    std::vector<Frame> frames;
    for (long long f = 0; f < 5; ++f) {
        // BeginFrame must come before Feed. It ends the edges of the previous frame, so a release
        // fed in frame 3 no longer reads as released in frame 4.
        InputControl::BeginFrame();
        replay.Feed(f);
        frames.push_back({Input::PointerPressed(), Input::PointerHeld(), Input::PointerReleased(), Input::PointerPosition()});
    }
    EXPECT_FALSE(frames[1].pressed || frames[1].held);
    EXPECT_TRUE(frames[2].pressed && frames[2].held && !frames[2].released);
    // Window point (100, 40) doubles to (200, 80) from the top, which is 960 - 80 = 880 from the
    // bottom.
    EXPECT_EQ(frames[2].position, Vector2(200.0f, 960.0f - 80.0f));
    EXPECT_TRUE(!frames[3].pressed && !frames[3].held && frames[3].released);  // move and lift in one frame
    // The frame ends at its last event: (120, 80) doubles to (240, 160) from the top, so y is 800.
    // The move to (110, 60) in the same frame is overwritten.
    EXPECT_EQ(frames[3].position, Vector2(240.0f, 960.0f - 160.0f));
    EXPECT_FALSE(frames[4].released || frames[4].held);
    EXPECT_EQ(replay.FedCount(), 3u);
    EXPECT_FALSE(replay.Finished());
    // A frame skipped by the caller still gets its events, late rather than never.
    replay.Feed(9);
    EXPECT_TRUE(replay.Finished());
    EXPECT_TRUE(Input::PointerPressed());
    // Four calls show that the late event reached the observer as well. The check also guards the
    // indexing below.
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[1].first, PointerKind::Move);
    EXPECT_EQ(seen[1].second, Vector2(110.0f, 60.0f));  // the observer sees window pixels
}

// The parent folder doesn't exist and Start doesn't create it, so opening fails. The error must
// name the path, and the recorder must stay idle afterwards.
TEST_F(PointerScriptTest, RecorderRefusesAFileItCannotWrite) {
    testing_support::TempDir dir;
    PointerRecorder recorder;
    std::string error;
    EXPECT_FALSE(recorder.Start(dir.Path() / "no such folder" / "input.jsonl", {}, &error));
    EXPECT_NE(error.find("no such folder"), std::string::npos) << error;
    EXPECT_FALSE(recorder.Recording());
}

// A hand-played pointer in a real window (SDL events through the window's event handler) is
// recorded; the file replayed with no window at all gives the pointer the same states.
TEST_F(PointerScriptTest, AWindowRunRecordedReplaysHeadlessToTheSameInput) {
    testing_support::TempDir dir;
    const auto file = dir.Path() / "input.jsonl";
    struct Sample {
        bool pressed, held, released;
        Vector2 position;
        bool operator==(const Sample&) const = default;
    };
    std::vector<Sample> live;
    // Both sizes are copied out of the block below, because the window they describe is closed by
    // the time the replay needs them.
    Vector2 screen, windowSize;
    {
        // This block owns the window and the recorder. Both are destroyed at its end, the recorder
        // first, before the file is read back.
        WindowOptions options;
        options.width = 90;
        options.height = 160;
        options.hidden = true;
        std::string openError;
        std::unique_ptr<Window> window = Window::Open(options, openError);
        if (!window) GTEST_SKIP() << "no GL context under this video driver: " << openError;
        // The recorder's callback reads this counter by reference, so it is declared before the
        // recorder and outlives it.
        long long frame = 0;
        PointerRecorder recorder;
        ASSERT_TRUE(recorder.Start(file, [&] { return frame; }));
        // SDL_Event is a union, so the coordinates must go into the member that matches the type:
        // motion for moves, button for presses and releases.
        auto mouse = [](Uint32 type, int x, int y) {
            SDL_Event e{};
            e.type = type;
            if (type == SDL_MOUSEMOTION) {
                e.motion.x = x;
                e.motion.y = y;
            } else {
                e.button.button = SDL_BUTTON_LEFT;
                e.button.x = x;
                e.button.y = y;
            }
            return e;
        };
        // SDL reports touches as fractions of the window, not pixels: 0.3 across a window 90 wide
        // is 27. The same finger id throughout makes the three events one touch.
        auto finger = [](Uint32 type, float x, float y) {
            SDL_Event e{};
            e.type = type;
            e.tfinger.fingerId = 3;
            e.tfinger.x = x;
            e.tfinger.y = y;
            return e;
        };
        // The outer index is the frame number. The final mouse move comes with nothing pressed and
        // still counts as a recorded event, which brings the total to eight.
        const std::vector<std::vector<SDL_Event>> perFrame = {
            {},
            {mouse(SDL_MOUSEBUTTONDOWN, 45, 120)},
            {mouse(SDL_MOUSEMOTION, 50, 110), mouse(SDL_MOUSEMOTION, 60, 100)},
            {mouse(SDL_MOUSEBUTTONUP, 61, 99)},
            {finger(SDL_FINGERDOWN, 0.3f, 0.7f)},
            {finger(SDL_FINGERMOTION, 0.35f, 0.6f)},
            {finger(SDL_FINGERUP, 0.4f, 0.55f), mouse(SDL_MOUSEMOTION, 5, 5)},
        };
        for (const auto& events : perFrame) {
            InputControl::BeginFrame();
            for (const SDL_Event& e : events) window->HandleEvent(e);
            live.push_back({Input::PointerPressed(), Input::PointerHeld(), Input::PointerReleased(), Input::PointerPosition()});
            // The counter advances only after the frame's events are handled, so the press in the
            // second entry is recorded as frame 1.
            ++frame;
        }
        EXPECT_EQ(recorder.RecordedCount(), 8u);
        screen = Input::ScreenSize();
        windowSize = InputControl::WindowSize();
    }
    auto text = Files::ReadText(file);
    ASSERT_TRUE(text.has_value());
    std::string error;
    auto events = ParsePointerScript(*text, &error);
    ASSERT_TRUE(events.has_value()) << error << "\n" << *text;
    ASSERT_EQ(events->size(), 8u) << *text;
    // The file holds window pixels from the top left, as SDL gave them, neither scaled nor
    // flipped.
    EXPECT_EQ((*events)[0], (PointerEvent{1, PointerKind::Down, 45.0f, 120.0f}));

    // No window now: only the geometry the run had is told to the input.
    EXPECT_EQ(InputControl::WindowSize(), Input::ScreenSize());  // the closed window no longer counts
    InputControl::Reset();
    InputControl::SetScreenSize(screen);
    InputControl::SetWindowSize(windowSize);
    PointerReplay replay(std::move(*events));
    std::vector<Sample> replayed;
    // The replay runs for as many frames as the live run, in the same order of BeginFrame, events,
    // then sampling, so that equal indices can be compared.
    for (long long f = 0; f < static_cast<long long>(live.size()); ++f) {
        InputControl::BeginFrame();
        replay.Feed(f);
        replayed.push_back({Input::PointerPressed(), Input::PointerHeld(), Input::PointerReleased(), Input::PointerPosition()});
    }
    ASSERT_EQ(replayed.size(), live.size());
    for (size_t i = 0; i < live.size(); ++i) {
        EXPECT_EQ(replayed[i].pressed, live[i].pressed) << "frame " << i;
        EXPECT_EQ(replayed[i].held, live[i].held) << "frame " << i;
        EXPECT_EQ(replayed[i].released, live[i].released) << "frame " << i;
        // Positions get a small tolerance for rounding on the way through window pixels and back;
        // the button states must match exactly.
        EXPECT_NEAR(replayed[i].position.x, live[i].position.x, 1e-3f) << "frame " << i;
        EXPECT_NEAR(replayed[i].position.y, live[i].position.y, 1e-3f) << "frame " << i;
    }
    // Two runs that both saw no input would also agree, so the live run must show both the mouse
    // press and the touch.
    EXPECT_TRUE(live[1].pressed && live[3].released && live[4].pressed && live[6].released);
}

}  // namespace
}  // namespace engine
