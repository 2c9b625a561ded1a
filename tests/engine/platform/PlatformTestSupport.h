#pragma once
// Small helpers shared by the platform tests.
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/ScopedEnv.h"
#include "engine/platform/Log.h"

namespace platform_tests {

using testing_support::ScopedEnv;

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
