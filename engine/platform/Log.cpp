/*
 * Sends each message to stderr, to an optional log file and to subscribers. The public logging
 * calls all end in Write, which works on the single LogState under its mutex. Subscribers run
 * while that mutex is held, so other threads that log wait until they return.
 */
#include "engine/platform/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <mutex>

namespace engine {

namespace {

struct LogState {
    // Recursive so that a subscriber may log; its own line is not sent to subscribers again.
    std::recursive_mutex mutex;
    std::ofstream file;
    std::map<int, Log::Subscriber> subscribers;
    int nextId = 1;
    bool stderrEnabled = true;
    LogLevel stderrThreshold = LogLevel::Info;
};

// Built on first use, so logging already works from the initialisers of other static objects.
LogState& State() {
    static LogState state;
    return state;
}

// True while this thread is calling subscribers. A message logged from inside one still reaches
// stderr and the file, but Write then returns early, which ends the recursion.
thread_local bool dispatching = false;

std::string Timestamp() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // The time_t holds whole seconds, so the milliseconds come from the full count: 5007 ms gives
    // 7, printed as "007".
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d.%03d", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<int>(millis));
    return buffer;
}

}  // namespace

void Log::Info(const std::string& message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(const std::string& message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(const std::string& message) {
    Write(LogLevel::Error, message);
}

void Log::Exception(const std::exception& exception, const std::string& context) {
    Write(LogLevel::Exception, context + ": " + exception.what());
}

void Log::Write(LogLevel level, const std::string& message) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    const std::string line = std::string("[") + LevelName(level) + "] " + message;
    // The threshold applies to stderr alone; the file and the subscribers receive every level. The
    // comparison relies on the order of the LogLevel values.
    if (state.stderrEnabled && level >= state.stderrThreshold) {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
    if (state.file.is_open()) {
        state.file << Timestamp() << ' ' << line << '\n';
        // Flushed after each line so that the last messages are not stuck in the stream's buffer
        // if the process crashes.
        state.file.flush();
    }
    if (dispatching) return;
    dispatching = true;
    // Iterate over a copy: a subscriber may unsubscribe itself or others while being called.
    const auto subscribers = state.subscribers;
    for (const auto& [id, subscriber] : subscribers) {
        // Skips a subscriber that an earlier one removed during this loop, as it is still in the
        // copy. One added during the loop first hears the next message.
        if (state.subscribers.count(id) == 0) continue;
        try {
            subscriber(level, message);
        } catch (...) {
            // A broken subscriber must not take the logging thread down.
        }
    }
    // Reached even when a subscriber throws, as the loop swallows exceptions; otherwise this
    // thread's later messages would never reach subscribers.
    dispatching = false;
}

// Appends to an existing file. The previous log file is closed first, so after a failure no file
// is open and the error goes to stderr and the subscribers.
bool Log::OpenFile(const std::string& path) {
    LogState& state = State();
    {
        std::lock_guard lock(state.mutex);
        if (state.file.is_open()) state.file.close();
        state.file.clear();
        state.file.open(path, std::ios::out | std::ios::app);
        if (state.file.is_open()) return true;
    }
    Error("Cannot open the log file " + path);
    return false;
}

void Log::CloseFile() {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    if (state.file.is_open()) state.file.close();
}

int Log::Subscribe(Subscriber subscriber) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    // Ids are not reused, so an outdated id cannot remove a later subscriber.
    const int id = state.nextId++;
    state.subscribers.emplace(id, std::move(subscriber));
    return id;
}

// An unknown id is ignored. From another thread this waits for a running Write, so the subscriber
// is not called once it has returned.
void Log::Unsubscribe(int id) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.subscribers.erase(id);
}

void Log::SetStderrEnabled(bool enabled) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.stderrEnabled = enabled;
}

void Log::SetStderrThreshold(LogLevel minimum) {
    LogState& state = State();
    std::lock_guard lock(state.mutex);
    state.stderrThreshold = minimum;
}

const char* Log::LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return "Info";
        case LogLevel::Warning:
            return "Warning";
        case LogLevel::Error:
            return "Error";
        case LogLevel::Exception:
            return "Exception";
    }
    // Reached only for a value outside the listed levels, such as one cast from an integer.
    return "Info";
}

}  // namespace engine
