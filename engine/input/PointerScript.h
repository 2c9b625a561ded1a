#pragma once
// Files of pointer events, one JSON object a line:
//   {"frame": 120, "kind": "down", "x": 270, "y": 1480}
// `frame` counts the frames the app ran before the event arrived (0: before the first), `kind` is
// "down", "move" or "up", x and y are window pixels from the top left. A recorder writes them from
// a window; a replay plays them back, headless too, through InputControl::WindowPointerEvent: the
// road the window's own mouse and finger events take, so a replayed tap is a tap.
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"

namespace engine {

struct PointerEvent {
    long long frame = 0;
    PointerKind kind = PointerKind::Down;
    float x = 0.0f;
    float y = 0.0f;
    bool operator==(const PointerEvent&) const = default;
};

// "down", "move" or "up".
const char* PointerKindName(PointerKind kind);

// One line of a file; nullopt and why (naming the member) when it is malformed.
std::optional<PointerEvent> ParsePointerEvent(std::string_view line, std::string* why = nullptr);
// A whole file. Blank lines are skipped; a malformed line, or a frame earlier than the line
// before's, refuses the file with "line N: why" (N counts from 1, blank lines included).
std::optional<std::vector<PointerEvent>> ParsePointerScript(std::string_view text, std::string* error = nullptr);
// One line (without its newline) that ParsePointerEvent reads back to the same event.
std::string FormatPointerEvent(const PointerEvent& event);

// Plays a parsed file into the input, frame by frame.
class PointerReplay {
public:
    explicit PointerReplay(std::vector<PointerEvent> events) : events_(std::move(events)) {}
    // Feeds, in file order, every event due by this frame that was not fed yet. Call it after the
    // frame's own window events, before the engine runs the frame.
    void Feed(long long frame);
    bool Finished() const { return next_ >= events_.size(); }
    std::size_t FedCount() const { return next_; }

private:
    std::vector<PointerEvent> events_;
    std::size_t next_ = 0;
};

// Writes every event that takes the input's pointer road (window or replay) to a file, a line
// at a time, so a run that ends abruptly keeps what was played up to then.
class PointerRecorder {
public:
    PointerRecorder() = default;
    ~PointerRecorder() { Stop(); }
    PointerRecorder(const PointerRecorder&) = delete;
    PointerRecorder& operator=(const PointerRecorder&) = delete;

    // Creates (or empties) the file and starts observing the input; frameNow tells each event's
    // frame. False, with a message naming the file, when it cannot be written.
    bool Start(const std::filesystem::path& path, std::function<long long()> frameNow, std::string* error = nullptr);
    // Stops observing and closes the file.
    void Stop();
    bool Recording() const { return recording_; }
    std::size_t RecordedCount() const { return recorded_; }

private:
    std::ofstream out_;
    std::function<long long()> frameNow_;
    std::string path_;
    bool recording_ = false;
    bool failed_ = false;  // a write failed (logged once)
    std::size_t recorded_ = 0;
};

}  // namespace engine
