#pragma once
// The one place where the game flow reaches the service kit: every call forwards to the kit's
// static facade. Each report is also kept in a short list, so tests can see what the flow told
// the kit without a kit backend.
#include <string>
#include <vector>

class FlowKit {
public:
    // Starts the kit (once; later calls return at once).
    static void Start();
    // True once the kit finished its start-up.
    static bool Initialized();

    // --- reports of the flow ---
    static void LogGameLoadTime();
    static void LevelStart(int level, const std::string& context);
    static void LevelComplete(int level, const std::string& context);
    static void LevelFail(int level, const std::string& context);
    static void ShowGDPRPopup();

    // What the flow reported, oldest first: "LevelStart 1", "LevelComplete 1", "LevelFail 2", ...
    static const std::vector<std::string>& Reports();
    static void ClearReports();
};
