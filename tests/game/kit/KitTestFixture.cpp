/*
 * Implements the life of one kit launch under test, plus two recorders that tests read back: a
 * plug-in storing what it is asked for and a log subscriber storing the lines it receives.
 * TestOptions creates a new recording plug-in and keeps a second pointer to it, so a test inspects
 * the same object that travels inside the options to Bootstrap. Launch ends the previous launch
 * before building an engine, yet leaves the data folder alone, so a second launch finds what the
 * first one left there.
 */
#include "tests/game/kit/KitTestFixture.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "game/kit/QuilloKitManager.h"

namespace kit_test {

using namespace QuilloKitSpace;

void RecordingPlugin::Init(const std::string& appToken, const std::string& gameId) {
    initCalls.push_back(appToken + "|" + gameId);
}

void RecordingPlugin::SendEvent(const std::string& eventName, const std::string& envelopeJson,
                                const std::string& fps) {
    events.push_back({eventName, envelopeJson, fps});
}

void RecordingPlugin::ShowGoogleCMPPopup(StatusCallback onStatus) {
    if (answerConsent) onStatus("Done");
}

// True means the lookup is still running, not that the identifier is ready.
bool RecordingPlugin::CheckIdfa() {
    if (idfaThrows) throw std::runtime_error("CheckIdfa field missing");
    return idfaNeverReady;
}

std::string RecordingPlugin::IDFA() {
    if (idfaThrows) throw std::runtime_error("IDFA field missing");
    return idfa;
}

std::vector<SentEvent> RecordingPlugin::Named(const std::string& name) const {
    std::vector<SentEvent> out;
    for (const auto& e : events)
        if (e.name == name) out.push_back(e);
    return out;
}

LogCapture::LogCapture() {
    id_ = engine::Log::Subscribe([this](engine::LogLevel, const std::string& line) {
        std::lock_guard lock(mutex_);
        lines_.push_back(line);
    });
}

LogCapture::~LogCapture() { engine::Log::Unsubscribe(id_); }

std::vector<std::string> LogCapture::Lines() const {
    // The copy is made under the lock, so the caller can walk it while further lines arrive.
    std::lock_guard lock(mutex_);
    return lines_;
}

// Takes no lock itself: Count locks the same non-recursive mutex, so locking here too would
// deadlock.
bool LogCapture::Contains(const std::string& text) const { return Count(text) > 0; }

// Counts matching lines, not occurrences: a line holding the text twice adds one.
int LogCapture::Count(const std::string& text) const {
    std::lock_guard lock(mutex_);
    int n = 0;
    for (const auto& line : lines_)
        if (line.find(text) != std::string::npos) ++n;
    return n;
}

void KitTest::SetUp() {
    engine::Log::SetStderrEnabled(false);
    QuilloKitManager::ResetForTests();
    engine::Device::ResetForTests();
    engine::Paths::SetDataFolder(dir.Path());
    logs = std::make_unique<LogCapture>();
}

void KitTest::TearDown() {
    // The launch ends first, so lines logged while the engine shuts down still reach the capture.
    EndLaunch();
    logs.reset();
    engine::Paths::SetDataFolder({});
    engine::Log::SetStderrEnabled(true);
}

QuilloKitOptions KitTest::TestOptions() {
    QuilloKitOptions o;
    QuilloKitServiceSettings settings;
    settings.gameId = kGameId;
    settings.appToken = "test-token-5b1e";
    o.settings = settings;
    plugin = std::make_shared<RecordingPlugin>();
    o.plugin = plugin;
    o.applicationVersion = kAppVersion;
    o.embeddedRoots = {emptyRoot.Path()};
    o.consentWaitLimitSeconds = 0.5f;
    o.idfaWaitLimitSeconds = 0.5f;
    // Loopback answers come at once; the margin is for loaded machines and sanitizer builds.
    o.requestTimeoutSeconds = 2.0;
    o.connectTimeoutSeconds = 1.0;
    o.maxResponseBytes = 64 * 1024;
    return o;
}

void KitTest::Launch(QuilloKitOptions options) {
    EndLaunch();
    engine = std::make_unique<engine::Engine>();
    QuilloKitManager::Bootstrap(*engine, std::move(options));
}

bool KitTest::RunUntilInitialized(double wallSeconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(wallSeconds);
    // The flag is checked before a frame runs, so an already initialized kit returns true without
    // advancing the engine.
    while (!QuilloKitManager::initialized && std::chrono::steady_clock::now() < until) {
        engine->RunFrames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return QuilloKitManager::initialized;
}

void KitTest::EndLaunch() {
    // Resetting an empty pointer does nothing, so this may run before the first launch or twice in
    // a row.
    engine.reset();
    QuilloKitManager::ResetForTests();
}

}  // namespace kit_test
