#pragma once
// Command line of the backswing executable.
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
    bool headless = false;
    // Frames to run before quitting; -1 runs until the window closes.
    int frames = -1;
    std::optional<unsigned> seed;
    std::string dataDir;
    std::string date;  // YYYY-MM-DD
    std::string screenshotPath;
    std::string uiDumpPath;
    std::string worldDumpPath;    // the game scene's active objects as JSON when the run ends
    std::string replayInputPath;  // pointer events to play, one JSON object a line
    std::string recordInputPath;  // where to write the pointer events of this run, same format
    std::string cohort;           // testing and QA only: the cohort the run plays as; empty: the standard one
    std::string ads;              // how desktop ads end: watch, skip, nofill, fail; empty: the player (headless: watch)
    std::string scene = "game";  // "game", "demo" or "gallery"
    bool bot = false;
    int attempts = -1;       // with --bot: attempts to play, then quit; -1 plays on
    std::string reportPath;  // with --bot: where the bot's report of the run goes (JSON)
    std::string botShop;     // with --bot: what the bot does in the shop, "leave" or "buy"; empty: leave
    bool tester = false;  // the tester panel over the game (windowed runs)
    bool debugConsole = false;      // testers only: the debug console's open control (DEBUG_menuEnabled)
    bool screenshotPanels = false;  // --screenshot includes the debug panels drawn over the game
    bool fixedStep = false;         // windowed runs advance by the fixed frame time of headless runs
    int width = 540;
    int height = 960;
    bool showHelp = false;
};

// Parses argv; returns false with a message naming the bad argument.
bool ParseAppOptions(const std::vector<std::string>& args, AppOptions& out, std::string& error);
std::string AppUsage();

// Whether the run's frames advance by the fixed frame time (1/60 s) instead of the measured real
// time: always headless; in a window with --fixed-step, and when a run that stops at --frames N is
// driven or looked at by frame number (--bot, --replay-input, --screenshot, --ui-dump, --world-dump),
// so that frame N is the frame a headless run of the same seed reaches. Windowed frames stay paced
// to the display either way; ordinary play keeps real time.
bool UsesFixedStep(const AppOptions& o);
