/*
 * Turns the command line into an AppOptions and refuses bad input with a message. ParseAppOptions
 * walks the arguments once, left to right, writing straight into the caller's struct, so after a
 * failure that struct may be half filled. Rules that tie two flags together wait until the walk is
 * over. UsesFixedStep then reads the filled struct, and RunApp relies on it for both the frame
 * time and the default ad mode.
 */
#include "app/AppOptions.h"

#include <algorithm>
#include <charconv>

#include "game/data/GameData.h"

namespace {
// Accepts the text only when all of it is one number: from_chars skips no spaces and takes no plus
// sign, and p == e turns down a tail, as in 12x. Empty text and overflow come back in ec. A number
// outside min to max is already in out when false is returned, so callers read it only after true.
bool ParseInt(const std::string& text, long long min, long long max, long long& out) {
    const char* b = text.data();
    const char* e = b + text.size();
    auto [p, ec] = std::from_chars(b, e, out);
    return ec == std::errc() && p == e && out >= min && out <= max;
}
}  // namespace

std::string AppUsage() {
    return "usage: backswing [--headless] [--frames N] [--seed S] [--data-dir D] [--date YYYY-MM-DD]\n"
           "                 [--screenshot PATH] [--ui-dump PATH] [--scene game|demo|gallery] [--bot]\n"
           "                 [--size WIDTHxHEIGHT] [--tester] [--cohort NAME] [--world-dump PATH]\n"
           "                 [--replay-input PATH] [--record-input PATH] [--debug-console] [--screenshot-panels]\n"
           "                 [--ads watch|skip|nofill|fail] [--fixed-step]\n"
           "                 [--attempts N] [--report PATH] [--bot-shop leave|buy] (with --bot)\n";
}

bool ParseAppOptions(const std::vector<std::string>& args, AppOptions& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& v) {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return false;
            }
            // Advancing i makes the loop step over the value. The next argument is taken as it
            // stands, even with leading dashes: --frames --bot reads --bot as the number and is
            // refused.
            v = args[++i];
            return true;
        };
        std::string v;
        long long n = 0;
        if (a == "--headless") {
            out.headless = true;
        } else if (a == "--bot") {
            out.bot = true;
        } else if (a == "--tester") {
            out.tester = true;
        } else if (a == "--debug-console") {
            out.debugConsole = true;
        } else if (a == "--screenshot-panels") {
            out.screenshotPanels = true;
        } else if (a == "--fixed-step") {
            out.fixedStep = true;
        } else if (a == "--help" || a == "-h") {
            out.showHelp = true;
        } else if (a == "--frames") {
            if (!value(v)) return false;
            // 0 is allowed and runs no frame; the endless default of -1 cannot be typed.
            if (!ParseInt(v, 0, 1000000000, n)) {
                error = "--frames wants a whole number of frames, got '" + v + "'";
                return false;
            }
            out.frames = static_cast<int>(n);
        } else if (a == "--bot-shop") {
            if (!value(v)) return false;
            if (v != "leave" && v != "buy") {
                error = "--bot-shop wants leave or buy, got '" + v + "'";
                return false;
            }
            out.botShop = v;
        } else if (a == "--attempts") {
            if (!value(v)) return false;
            // Starting at 1 keeps the default -1 free to mean that the flag was not given, which
            // the check after the loop depends on.
            if (!ParseInt(v, 1, 1000000, n)) {
                error = "--attempts wants a whole number of attempts from 1, got '" + v + "'";
                return false;
            }
            out.attempts = static_cast<int>(n);
        } else if (a == "--report") {
            if (!value(out.reportPath)) return false;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            if (!ParseInt(v, 0, 4294967295ll, n)) {
                error = "--seed wants a number from 0 to 4294967295, got '" + v + "'";
                return false;
            }
            // The limit above is the largest 32-bit unsigned value. The optional keeps a given
            // seed of 0 apart from no seed, for which RunApp takes one from the clock.
            out.seed = static_cast<unsigned>(n);
        } else if (a == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (a == "--date") {
            // Only stored here; RunApp parses it and exits with 2 if it is not a real day.
            if (!value(out.date)) return false;
        } else if (a == "--screenshot") {
            if (!value(out.screenshotPath)) return false;
        } else if (a == "--ui-dump") {
            if (!value(out.uiDumpPath)) return false;
        } else if (a == "--world-dump") {
            if (!value(out.worldDumpPath)) return false;
        } else if (a == "--replay-input") {
            if (!value(out.replayInputPath)) return false;
        } else if (a == "--record-input") {
            if (!value(out.recordInputPath)) return false;
        } else if (a == "--cohort") {
            if (!value(out.cohort)) return false;
            const auto& known = GameData::KnownCohorts();
            if (std::find(known.begin(), known.end(), out.cohort) == known.end()) {
                error = "--cohort wants one of";
                for (size_t k = 0; k < known.size(); ++k) error += (k == 0 ? " " : ", ") + known[k];
                error += "; got '" + out.cohort + "'";
                return false;
            }
        } else if (a == "--ads") {
            if (!value(out.ads)) return false;
            if (out.ads != "watch" && out.ads != "skip" && out.ads != "nofill" && out.ads != "fail") {
                error = "--ads wants watch, skip, nofill or fail, got '" + out.ads + "'";
                return false;
            }
        } else if (a == "--scene") {
            if (!value(out.scene)) return false;
            if (out.scene != "game" && out.scene != "demo" && out.scene != "gallery") {
                error = "--scene wants game, demo or gallery, got '" + out.scene + "'";
                return false;
            }
        } else if (a == "--size") {
            if (!value(v)) return false;
            auto x = v.find('x');
            long long w = 0, h = 0;
            // For 540x960 the x is at 3, giving 540 and 960. In 540x960x2 the second part is
            // 960x2, which ParseInt refuses for its tail. The npos test comes first because npos +
            // 1 would wrap to 0.
            if (x == std::string::npos || !ParseInt(v.substr(0, x), 64, 8192, w) ||
                !ParseInt(v.substr(x + 1), 64, 8192, h)) {
                error = "--size wants WIDTHxHEIGHT in pixels, got '" + v + "'";
                return false;
            }
            out.width = static_cast<int>(w);
            out.height = static_cast<int>(h);
        } else {
            error = "unknown argument '" + a + "'";
            return false;
        }
    }
    // Attempts are played, and reported, by the autoplay bot only.
    if (!out.bot && out.attempts >= 0) {
        // Checked after the loop, so --attempts 5 --bot works as well as the reverse order.
        error = "--attempts needs --bot: only the autoplay bot plays a number of attempts";
        return false;
    }
    if (!out.bot && !out.botShop.empty()) {
        error = "--bot-shop needs --bot: it tells the autoplay bot what to do in the shop";
        return false;
    }
    if (!out.bot && !out.reportPath.empty()) {
        error = "--report needs --bot: the report is the autoplay bot's";
        return false;
    }
    return true;
}

bool UsesFixedStep(const AppOptions& o) {
    // RunApp turns headless on when no window opens, before it calls this, so that fallback also
    // runs at the fixed step.
    if (o.headless || o.fixedStep) return true;
    const bool aimedAtAFrame = !o.replayInputPath.empty() || !o.screenshotPath.empty() || !o.uiDumpPath.empty() ||
                               !o.worldDumpPath.empty() || o.bot;
    // In a window, --frames 600 --screenshot a.png gives true; either flag alone gives false,
    // since no path is set or frames stays at -1.
    return o.frames >= 0 && aimedAtAFrame;
}
