#pragma once
// Small helpers shared by the platform tests.
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Log.h"

namespace platform_tests {

// Sets (or unsets, with nullopt) an environment variable for one scope, restoring it afterwards.
class ScopedEnv {
  public:
    ScopedEnv(std::string name, const std::optional<std::string>& value) : name_(std::move(name)) {
        if (const char* old = std::getenv(name_.c_str())) old_ = old;
        Apply(value);
    }
    ~ScopedEnv() { Apply(old_); }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

  private:
    void Apply(const std::optional<std::string>& value) {
        if (value) {
            ::setenv(name_.c_str(), value->c_str(), 1);
        } else {
            ::unsetenv(name_.c_str());
        }
    }
    std::string name_;
    std::optional<std::string> old_;
};

// Records every log line while alive.
class LogRecorder {
  public:
    LogRecorder() {
        id_ = engine::Log::Subscribe([this](engine::LogLevel level, const std::string& message) {
            std::lock_guard lock(mutex_);
            lines_.emplace_back(level, message);
        });
    }
    ~LogRecorder() { engine::Log::Unsubscribe(id_); }
    LogRecorder(const LogRecorder&) = delete;
    LogRecorder& operator=(const LogRecorder&) = delete;

    std::vector<std::pair<engine::LogLevel, std::string>> Lines() const {
        std::lock_guard lock(mutex_);
        return lines_;
    }
    // True when some line at level contains every one of the given parts.
    bool Has(engine::LogLevel level, const std::vector<std::string>& parts) const {
        for (const auto& [lineLevel, text] : Lines()) {
            if (lineLevel != level) continue;
            bool all = true;
            for (const auto& part : parts) all = all && text.find(part) != std::string::npos;
            if (all) return true;
        }
        return false;
    }

  private:
    int id_ = 0;
    mutable std::mutex mutex_;
    std::vector<std::pair<engine::LogLevel, std::string>> lines_;
};

}  // namespace platform_tests
