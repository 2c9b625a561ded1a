/*
 * Reads, writes, replays and records pointer events as text with one JSON object per line. The
 * recorder listens as the pointer observer and writes window pixels before any conversion; the
 * replay feeds the same pixels back through WindowPointerEvent, so they take the same path as live
 * input. Both sides tie events to frame numbers, which must not decrease from line to line.
 */
#include "engine/input/PointerScript.h"

#include <charconv>
#include <cmath>
#include <system_error>

#include "engine/platform/Json.h"
#include "engine/platform/Log.h"

namespace engine {
namespace {

// Formats a coordinate so that it reads back as the same float: 540.0 gives "540" and 12.5 gives
// "12.5".
std::string Number(float v) {
    // Whole pixels (mouse events) read as integers; finger positions keep their shortest exact form.
    if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < 1e9f) return std::to_string(static_cast<long long>(v));
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return "0";
    return std::string(buf, end);
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    return s;
}

}  // namespace

const char* PointerKindName(PointerKind kind) {
    switch (kind) {
    case PointerKind::Down:
        return "down";
    case PointerKind::Move:
        return "move";
    case PointerKind::Up:
        return "up";
    }
    return "?";
}

// Parses one line strictly. On failure it returns nullopt and puts the reason in why, which may be
// null.
std::optional<PointerEvent> ParsePointerEvent(std::string_view line, std::string* why) {
    auto fail = [&](const std::string& message) -> std::optional<PointerEvent> {
        if (why) *why = message;
        return std::nullopt;
    };
    auto parsed = ParseJson(line);
    if (!parsed) return fail("not valid JSON");
    if (!parsed->is_object()) return fail("not a JSON object");
    // Unknown members are refused, so a misspelt key is reported by its name.
    for (const auto& member : parsed->items()) {
        const std::string& key = member.key();
        if (key != "frame" && key != "kind" && key != "x" && key != "y") return fail("unknown member \"" + key + "\"");
    }
    PointerEvent event;
    std::string error;
    if (!ReadField(*parsed, "frame", event.frame, &error)) return fail(error);
    if (event.frame < 0) return fail("\"frame\" must be 0 or more");
    std::string kind;
    if (!ReadField(*parsed, "kind", kind, &error)) return fail(error);
    if (kind == "down") {
        event.kind = PointerKind::Down;
    } else if (kind == "move") {
        event.kind = PointerKind::Move;
    } else if (kind == "up") {
        event.kind = PointerKind::Up;
    } else {
        return fail("\"kind\" must be \"down\", \"move\" or \"up\", got \"" + kind + "\"");
    }
    if (!ReadField(*parsed, "x", event.x, &error)) return fail(error);
    if (!ReadField(*parsed, "y", event.y, &error)) return fail(error);
    return event;
}

// Parses the whole text or nothing: the first bad line ends it with nullopt and an error that
// carries the line number. Empty text gives an empty list, not an error.
std::optional<std::vector<PointerEvent>> ParsePointerScript(std::string_view text, std::string* error) {
    std::vector<PointerEvent> events;
    std::size_t lineNumber = 0;
    while (!text.empty()) {
        ++lineNumber;
        const std::size_t end = text.find('\n');
        // On a last line without a newline, end is npos and substr takes all that remains.
        std::string_view line = Trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        // Blank lines are skipped after being counted, so reported numbers match the file.
        if (line.empty()) continue;
        std::string why;
        auto event = ParsePointerEvent(line, &why);
        // Feed stops at the first event of a later frame, so the order matters. Frames 5, 5, 9
        // pass, while a 4 after the 9 is rejected.
        if (event && !events.empty() && event->frame < events.back().frame) {
            why = "\"frame\" " + std::to_string(event->frame) + " comes before the previous event's frame " +
                  std::to_string(events.back().frame);
            event.reset();
        }
        if (!event) {
            if (error) *error = "line " + std::to_string(lineNumber) + ": " + why;
            return std::nullopt;
        }
        events.push_back(*event);
    }
    return events;
}

std::string FormatPointerEvent(const PointerEvent& e) {
    return "{\"frame\": " + std::to_string(e.frame) + ", \"kind\": \"" + PointerKindName(e.kind) +
           "\", \"x\": " + Number(e.x) + ", \"y\": " + Number(e.y) + "}";
}

// Applies every event due up to this frame, in order. Events of skipped frames are delivered late
// rather than dropped, and next_ only moves forward, so none is applied twice.
void PointerReplay::Feed(long long frame) {
    while (next_ < events_.size() && events_[next_].frame <= frame) {
        const PointerEvent& e = events_[next_++];
        InputControl::WindowPointerEvent(e.kind, Vector2(e.x, e.y));
    }
}

bool PointerRecorder::Start(const std::filesystem::path& path, std::function<long long()> frameNow, std::string* error) {
    // Ends a running recording first, so its file is closed before the stream is opened again.
    Stop();
    out_.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
    if (!out_) {
        if (error) *error = "cannot write " + path.string();
        return false;
    }
    frameNow_ = std::move(frameNow);
    path_ = path.string();
    failed_ = false;
    recording_ = true;
    recorded_ = 0;
    // The observer captures this, so the recorder must stay alive at the same address until Stop.
    // There is a single observer slot, and this replaces whatever was in it.
    InputControl::SetPointerObserver([this](PointerKind kind, const Vector2& p) {
        PointerEvent e{frameNow_ ? frameNow_() : 0, kind, p.x, p.y};
        out_ << FormatPointerEvent(e) << '\n';
        // Flushing after each event keeps the lines written so far if the run ends abruptly, and
        // brings write errors to light at once.
        out_.flush();
        // The failure is logged once per recording, and events that could not be written are left
        // out of the count.
        if (!out_ && !failed_) {
            failed_ = true;
            Log::Error("Pointer recording failed: cannot write " + path_);
        }
        if (out_) ++recorded_;
    });
    return true;
}

void PointerRecorder::Stop() {
    // Without this check, stopping an idle recorder would remove an observer that someone else had
    // set.
    if (!recording_) return;
    InputControl::SetPointerObserver({});
    out_.close();
    recording_ = false;
}

}  // namespace engine
