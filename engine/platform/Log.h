#pragma once
// The engine's log: every line goes to stderr and, once a log file is open, to that file; subscribers
// see every line too (the debug console shows them). Safe to call from any thread.
// Callers never pass secrets (tokens, keys) here: nothing is filtered.
#include <exception>
#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Exception = 3 };

class Log {
  public:
    using Subscriber = std::function<void(LogLevel, const std::string&)>;

    // Writes one line at the given level.
    static void Info(const std::string& message);
    static void Warning(const std::string& message);
    static void Error(const std::string& message);
    // Writes "<context>: <what()>" at the Exception level.
    static void Exception(const std::exception& exception, const std::string& context);
    static void Write(LogLevel level, const std::string& message);

    // Appends every later line to the file at path (the app opens <data folder>/backswing.log).
    // Returns false (and logs why) when the file cannot be opened; the previous file stays closed.
    static bool OpenFile(const std::string& path);
    // Stops writing to the log file.
    static void CloseFile();

    // Calls subscriber for every later line, on the logging thread; returns an id for Unsubscribe.
    // Lines logged from inside a subscriber reach stderr and the file but no subscriber (no loops).
    // Once Unsubscribe returns, the subscriber is never called again.
    static int Subscribe(Subscriber subscriber);
    static void Unsubscribe(int id);

    // Turns the stderr copy on or off (tests turn it off); the file and subscribers are unaffected.
    static void SetStderrEnabled(bool enabled);
    // Lines below this level are not written to stderr (default Info: everything).
    static void SetStderrThreshold(LogLevel minimum);

    // Short name of a level: "Info", "Warning", "Error", "Exception".
    static const char* LevelName(LogLevel level);
};

}  // namespace engine
