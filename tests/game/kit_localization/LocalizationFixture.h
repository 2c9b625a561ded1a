#pragma once
// Shared set-up of the localization suites: a clean table, a device with no overrides and the
// log lines captured instead of printed.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "game/kit/localization/QuilloKitLocalization.h"

namespace kit_localization_testing {

struct LogLine {
    engine::LogLevel level;
    std::string text;
};

class LocalizationFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Device::ResetForTests();
        QuilloKitSpace::QuilloKitLocalization::Reset();
        engine::Log::SetStderrEnabled(false);
        subscription_ = engine::Log::Subscribe(
            [this](engine::LogLevel level, const std::string& text) { lines.push_back({level, text}); });
    }
    void TearDown() override {
        engine::Log::Unsubscribe(subscription_);
        engine::Log::SetStderrEnabled(true);
        QuilloKitSpace::QuilloKitLocalization::Reset();
        engine::Device::ResetForTests();
    }

    // Sets the device's language (and locale code) for the next Setup.
    static void Device(engine::SystemLanguage language, std::string localeCode = "") {
        engine::Device::OverrideSystemLanguage(language);
        engine::Device::OverrideLocaleLanguageCode(std::move(localeCode));
    }

    int Count(engine::LogLevel level, const std::string& text) const {
        int n = 0;
        for (const auto& line : lines)
            if (line.level == level && line.text == text) ++n;
        return n;
    }
    int CountAtLevel(engine::LogLevel level) const {
        int n = 0;
        for (const auto& line : lines)
            if (line.level == level) ++n;
        return n;
    }

    std::vector<LogLine> lines;

private:
    int subscription_ = 0;
};

}  // namespace kit_localization_testing
