#pragma once
// The exception reporter: exceptions written to the engine's log become "ambra_exception" events,
// at most one per 5 s of real time and none in the first 5 s of the process. The log may write
// from any thread, so lines are only queued there and reported from the main thread.
#include <mutex>
#include <string>
#include <vector>

#include "engine/platform/Log.h"

namespace QuilloKitSpace {

class QuilloKitDebug {
public:
    // Starts and stops listening to the log.
    static void Subscribe();
    static void Unsubscribe();
    // The log's callback: queues exception lines (any thread).
    static void LogCallback(engine::LogLevel type, const std::string& condition);
    // Reports queued exceptions (main thread, once per frame); nowSeconds is real time since start.
    static void ReportPending(double nowSeconds);
    // The "ambra_exception" payload: {"scene":..., "exception":..., "stackTrace":...}.
    static std::string ExceptionJson(const std::string& scene, const std::string& exception,
                                     const std::string& stackTrace);
    // Back to the state at process start (tests).
    static void Reset();

    // Real time of the last report, in seconds.
    static inline double _lastEventTimestamp = 0.0;
    // Seconds of real time between two reports.
    static constexpr double kMinimumGapSeconds = 5.0;

private:
    static inline std::mutex mutex_;
    static inline std::vector<std::string> pending_;
    static inline int subscription_ = 0;
};

}  // namespace QuilloKitSpace
