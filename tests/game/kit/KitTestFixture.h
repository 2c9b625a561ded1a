#pragma once
// A fixture that launches the kit in a fresh engine over a temporary data folder, with a recording
// platform plug-in and short limits, and keeps every log line.
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/platform/Json.h"
#include "game/kit/QuilloKitOptions.h"
#include "game/kit/platform/QuilloKitPlatformPlugin.h"
#include "tests/support/TempDir.h"

namespace kit_test {

struct SentEvent {
    std::string name;
    std::string envelope;  // as the kit serialized it
    std::string fps;
    engine::ordered_json Envelope() const { return engine::ordered_json::parse(envelope); }
};

// Records what the kit asks of its plug-in; the consent answer and the identifier can be held back.
class RecordingPlugin : public QuilloKitSpace::QuilloKitPlatformPlugin {
public:
    void Init(const std::string& appToken, const std::string& gameId) override;
    void SendEvent(const std::string& eventName, const std::string& envelopeJson, const std::string& fps) override;
    void ShowGoogleCMPPopup(StatusCallback onStatus) override;
    void determineAdvertisingInfo() override { ++idfaLookups; }
    bool CheckIdfa() override;
    std::string IDFA() override;
    void initializeFB() override { ++socialStarts; }
    std::string getInstallStore() override { return installStore; }
    void showRatePopup() override { ++ratePrompts; }
    std::int64_t getApplicationStartTimestamp() override { return startTimestamp; }

    // Events with that name, in order.
    std::vector<SentEvent> Named(const std::string& name) const;

    bool answerConsent = true;    // false: the consent step never answers
    bool idfaNeverReady = false;  // true: the lookup never ends
    bool idfaThrows = false;
    std::string idfa = "";
    std::string installStore = "test-store";
    std::int64_t startTimestamp = 0;

    std::vector<SentEvent> events;
    std::vector<std::string> initCalls;  // "token|game"
    int idfaLookups = 0;
    int socialStarts = 0;
    int ratePrompts = 0;
};

// Every log line written while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    std::vector<std::string> Lines() const;
    bool Contains(const std::string& text) const;
    int Count(const std::string& text) const;

private:
    mutable std::mutex mutex_;
    std::vector<std::string> lines_;
    int id_ = 0;
};

class KitTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Short limits, the recording plug-in, offline, a test game and version, no embedded roots
    // except an empty folder.
    QuilloKitSpace::QuilloKitOptions TestOptions();
    // Starts a launch (a fresh engine and kit state; the data folder stays).
    void Launch(QuilloKitSpace::QuilloKitOptions options);
    // Runs frames (pausing a millisecond between them, so answers of real servers arrive) until the
    // kit is initialized or wallSeconds passed; true when it is.
    bool RunUntilInitialized(double wallSeconds = 10.0);
    // Ends the current launch.
    void EndLaunch();
    // The file in the data folder.
    std::filesystem::path DataFile(const std::string& name) const { return dir.Path() / name; }

    static constexpr const char* kGameId = "0a1b2c3d-0000-4000-8000-00000000abcd";
    static constexpr const char* kAppVersion = "3.4.5";

    testing_support::TempDir dir;
    testing_support::TempDir emptyRoot;
    std::unique_ptr<engine::Engine> engine;
    std::shared_ptr<RecordingPlugin> plugin;
    std::unique_ptr<LogCapture> logs;
};

}  // namespace kit_test
