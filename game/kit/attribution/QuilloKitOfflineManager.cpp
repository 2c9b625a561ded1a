/*
 * Runs a coroutine loop that asks the server for its clock, waits for the answer, then either adds
 * to the stored outage total or reports and clears it. StartTracking hands one shared token to the
 * loop, its steps and the answer callback, so a single flag ends them all. The outage start and
 * the settings pointer are static state carried from step to step.
 */
#include "game/kit/attribution/QuilloKitOfflineManager.h"

#include <cmath>
#include <utility>

#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "game/kit/QuilloKitManager.h"
#include "game/kit/attribution/QuilloKitServerManager.h"

namespace QuilloKitSpace {

namespace {

// One server question of a tracker step, filled in by its answer.
struct PendingAnswer {
    // Kept apart from the value because -1 is itself an answer and must end the wait too.
    bool answered = false;
    int serverTime = -1;
};

}  // namespace

void QuilloKitOfflineManager::StartTracking(QuilloKitSavedSettings& settings, const std::string& savePath,
                                            float waitForSeconds) {
    if (QuilloKitManager::instance == nullptr) {
        engine::Log::Error("Offline-time tracking cannot start without the kit's object");
        return;
    }
    // A second start replaces the running loop instead of running two side by side.
    if (_offlineTokenSource) _offlineTokenSource->Cancel();
    SavedSettings = &settings;
    SavePath = savePath;
    WaitForSecounds = waitForSeconds;
    _offlineTokenSource = std::make_shared<CancellationSource>();
    QuilloKitManager::instance->StartRoutine(TrackingLoop(_offlineTokenSource));
}

void QuilloKitOfflineManager::CancelOfflineTask() {
    if (!_offlineTokenSource) return;
    _offlineTokenSource->Cancel();
    // Drops only this reference; the loop holds its own and can still read the flag.
    _offlineTokenSource.reset();
}

void QuilloKitOfflineManager::Reset() {
    CancelOfflineTask();
    WaitForSecounds = 10.0f;
    SavedSettings = nullptr;
    SavePath.clear();
    _startTime = 0.0;
    _isServerOffline = false;
}

engine::Routine QuilloKitOfflineManager::TrackingLoop(std::shared_ptr<CancellationSource> token) {
    using engine::Time;
    while (!token->cancelled) {
        engine::Routine step = TrackerStep(token);
        // Awaiting the step keeps a loop from having two questions out at once.
        co_await step;
        if (token->cancelled) break;
        const double until = Time::RealTimeSinceStart() + 1.0;
        // Named: g++ 12 destroys a temporary lambda with captures inside co_await twice.
        auto waited = [token, until] { return token->cancelled || Time::RealTimeSinceStart() >= until; };
        co_await engine::WaitUntil(waited);
    }
}

engine::Routine QuilloKitOfflineManager::TrackerStep(std::shared_ptr<CancellationSource> token) {
    // Read before asking, so a question sent at 100 that fails at 103 dates the outage from 100.
    const double t = engine::Time::RealTimeSinceStart();
    // Shared with the callback, which can arrive after a cancelled step has ended.
    auto pending = std::make_shared<PendingAnswer>();
    QuilloKitServerManager::GetServerTime([pending, token](int serverTime) {
        if (token->cancelled) return;  // tracking stopped while the question was out
        pending->answered = true;
        pending->serverTime = serverTime;
    });
    auto answered = [pending, token] { return pending->answered || token->cancelled; };
    // Without a server address the answer is already in by now.
    co_await engine::WaitUntil(answered);
    if (token->cancelled || SavedSettings == nullptr) co_return;

    _isServerOffline = pending->serverTime == -1;
    QuilloKitSavedSettings& settings = *SavedSettings;
    if (!_isServerOffline) {
        _startTime = 0.0;
        if (settings.offlineTime != 0.0f) {
            // Halves go to the even neighbour (12.5 -> 12, 13.5 -> 14).
            const auto seconds = static_cast<long long>(std::nearbyint(settings.offlineTime));
            QuilloKitManager::SendEvent("offline_time", 0, 0, std::to_string(seconds));
            // Cleared and saved after sending, so the next run does not report the same time
            // again.
            settings.offlineTime = 0.0f;
            Save();
        }
        co_return;
    }
    if (_startTime == 0.0) {
        _startTime = t;
    } else if (t - _startTime >= WaitForSecounds) {
        settings.offlineTime += static_cast<float>(t - _startTime);
        Save();
        // With a limit of 10, a start of 100 and t at 110.5, 10.5 is added and the next piece
        // starts at 110.5, so no second counts twice.
        _startTime = t;
    }
}

void QuilloKitOfflineManager::Save() {
    if (SavedSettings == nullptr) return;
    // The kit's copy is updated even when no path is set and nothing is written.
    QuilloKitManager::offlineTime = SavedSettings->offlineTime;
    if (!SavePath.empty()) SavedSettings->Save(SavePath);
}

}  // namespace QuilloKitSpace
