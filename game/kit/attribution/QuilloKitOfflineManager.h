#pragma once
// Measures how long the app runs without reaching the maker's server and reports the time once the
// server answers again ("offline_time"). Once a second it asks the server clock; an outage is timed
// from its first unanswered question and added to the settings' offlineTime in pieces of at least
// WaitForSecounds, so the count survives restarts and is reported in a later run.
//
// Every question that reaches the server ends the outage being timed (_startTime = 0), also when
// nothing is waiting to be reported: otherwise the start of a short outage would stay set, and the
// next outage would count the online time in between.
#include <memory>
#include <string>

#include "engine/core/Routine.h"
#include "game/kit/QuilloKitSavedSettings.h"

namespace QuilloKitSpace {

class QuilloKitOfflineManager {
public:
    // Starts the tracking loop on the kit's persistent object: a tracker step, then 1000 ms of real
    // time, until cancelled. settings is the kit's settings record (it must outlive the tracking),
    // savePath its file, waitForSeconds the shortest outage piece that is added.
    static void StartTracking(QuilloKitSavedSettings& settings, const std::string& savePath, float waitForSeconds);
    // Stops the loop; a server answer still on its way is dropped.
    static void CancelOfflineTask();
    // Back to a fresh process (tests).
    static void Reset();

    // Stops the tracking loop: its wait ends at once, and answers that arrive later are dropped.
    struct CancellationSource {
        bool cancelled = false;
        void Cancel() { cancelled = true; }
    };

    static inline float WaitForSecounds = 10.0f;
    static inline QuilloKitSavedSettings* SavedSettings = nullptr;
    static inline std::string SavePath;
    static inline std::shared_ptr<CancellationSource> _offlineTokenSource;
    // Real (unscaled) seconds since start at which the outage being timed began; 0 when none.
    static inline double _startTime = 0.0;
    static inline bool _isServerOffline = false;

private:
    static engine::Routine TrackingLoop(std::shared_ptr<CancellationSource> token);
    static engine::Routine TrackerStep(std::shared_ptr<CancellationSource> token);
    // The settings file; a failed write is logged by the record.
    static void Save();
};

}  // namespace QuilloKitSpace
