/*
 * Carries exception lines from the log to the analytics events in two steps: the callback queues
 * text under the mutex, and ReportPending takes the whole queue once per frame and sends from it.
 */
#include "game/kit/QuilloKitDebug.h"

#include "engine/core/Engine.h"
#include "engine/platform/Json.h"
#include "game/kit/QuilloKit.h"

namespace QuilloKitSpace {

void QuilloKitDebug::Subscribe() {
    if (subscription_ != 0) return;
    subscription_ = engine::Log::Subscribe(&QuilloKitDebug::LogCallback);
}

void QuilloKitDebug::Unsubscribe() {
    if (subscription_ == 0) return;
    engine::Log::Unsubscribe(subscription_);
    subscription_ = 0;
}

void QuilloKitDebug::LogCallback(engine::LogLevel type, const std::string& condition) {
    if (type != engine::LogLevel::Exception) return;
    std::lock_guard lock(mutex_);
    // At most 16 lines wait between two reports; further ones are dropped, so a burst cannot grow
    // the queue without limit.
    if (pending_.size() < 16) pending_.push_back(condition);
}

std::string QuilloKitDebug::ExceptionJson(const std::string& scene, const std::string& exception,
                                          const std::string& stackTrace) {
    engine::ordered_json j;
    j["scene"] = scene;
    j["exception"] = exception;
    j["stackTrace"] = stackTrace;
    return j.dump(-1, ' ', false, engine::ordered_json::error_handler_t::replace);
}

void QuilloKitDebug::ReportPending(double nowSeconds) {
    std::vector<std::string> lines;
    {
        // The swap keeps the lock short: sending runs with the mutex free, so an exception logged
        // meanwhile can enter LogCallback without a deadlock.
        std::lock_guard lock(mutex_);
        lines.swap(pending_);
    }
    for (const std::string& line : lines) {
        // Lines inside the gap are discarded, not kept for later. With the last report at 12.0, a
        // line at 15.0 is lost, and of three lines taken in one frame at most one is sent.
        if (nowSeconds - _lastEventTimestamp <= kMinimumGapSeconds) continue;
        _lastEventTimestamp = nowSeconds;
        try {
            engine::Engine* e = engine::Engine::Current();
            const std::string scene = e != nullptr ? e->ActiveScene().Name() : "";
            // The engine's log carries no stack traces.
            QuilloKit::SendEvent("ambra_exception", ExceptionJson(scene, line, ""));
        } catch (const std::exception& failure) {
            engine::Log::Error(std::string("Exception report failed: ") + failure.what());
        }
    }
}

void QuilloKitDebug::Reset() {
    Unsubscribe();
    std::lock_guard lock(mutex_);
    pending_.clear();
    _lastEventTimestamp = 0.0;
}

}  // namespace QuilloKitSpace
