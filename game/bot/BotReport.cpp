/*
 * Turns the run's recorded attempts into two texts: a one-line summary of a single attempt and a
 * JSON report of them all. The report makes one pass over the stored attempts, writing each as its
 * own entry while adding it to a running sum, and derives the totals from that sum afterwards.
 * Nothing here changes the records, so both texts can be asked for at any time and as often as
 * wanted.
 */
#include "game/bot/BotReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace {

// Rounds to the nearest hundredth: 61.296 becomes 6129.6, then 6130, then 61.3.
double Hundredths(double seconds) { return std::round(seconds * 100.0) / 100.0; }

// The ordered JSON type keeps members in the order they are assigned, so moving a line here
// changes the report's text.
nlohmann::ordered_json AttemptJson(const BotAttempt& a) {
    nlohmann::ordered_json j;
    j["attempt"] = a.number;
    j["level"] = a.level;
    j["levelKind"] = a.levelKind;
    j["levelType"] = a.levelType;
    j["cohort"] = a.cohort;
    j["characterIndex"] = a.characterIndex;
    j["characterName"] = a.characterName;
    j["result"] = a.result;
    j["ballsReturned"] = a.ballsReturned;
    j["perfectHits"] = a.perfectHits;
    j["longestPerfectStreak"] = a.longestPerfectStreak;
    j["feverModes"] = a.feverModes;
    j["livesLost"] = a.livesLost;
    j["deaths"] = a.deaths;
    j["coinsGained"] = a.coinsGained;
    j["freePowerUps"] = a.freePowerUps;
    j["bridgePowerUps"] = a.bridgePowerUps;
    j["buttonsPressed"] = a.buttonsPressed;
    j["gameSeconds"] = Hundredths(a.gameSeconds);
    return j;
}

}  // namespace

// Only the exact text "passed" counts; any other result, an empty one included, does not.
int BotReport::Passed() const {
    int n = 0;
    for (const BotAttempt& a : attempts_) n += a.result == "passed" ? 1 : 0;
    return n;
}

std::string BotReport::SummaryLine(const BotAttempt& a) {
    char head[96];
    std::snprintf(head, sizeof head, "attempt %d: level %d ", a.number, a.level);
    char tail[64];
    std::snprintf(tail, sizeof tail, " in %.2f s: ", a.gameSeconds);
    std::string line = head;
    line += a.levelKind + " (" + a.levelType + ") as " + a.characterName + " (" + std::to_string(a.characterIndex) +
            ") " + a.result + tail;
    // A gain of zero or more gets a plus sign by hand, while a negative number brings its own
    // minus: +12, +0, -5.
    line += std::to_string(a.ballsReturned) + " returned, " + std::to_string(a.perfectHits) + " perfect, streak " +
            std::to_string(a.longestPerfectStreak) + ", fever " + std::to_string(a.feverModes) + ", lives lost " +
            std::to_string(a.livesLost) + ", coins " + (a.coinsGained >= 0 ? "+" : "") +
            std::to_string(a.coinsGained) + ", pressed";
    if (a.buttonsPressed.empty()) line += " nothing";
    for (const std::string& b : a.buttonsPressed) line += " " + b;
    return line;
}

std::string BotReport::ToJson(unsigned seed, const std::string& date) const {
    nlohmann::ordered_json out;
    out["seed"] = seed;
    out["date"] = date;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // Used as an accumulator only; its number, level and text fields stay at their defaults.
    BotAttempt sum;
    std::map<std::string, int> pressed;  // sorted by name: a fixed order
    for (const BotAttempt& a : attempts_) {
        list.push_back(AttemptJson(a));
        sum.ballsReturned += a.ballsReturned;
        sum.perfectHits += a.perfectHits;
        // A streak does not carry over between attempts, so the run's value is the largest one,
        // not the sum.
        sum.longestPerfectStreak = std::max(sum.longestPerfectStreak, a.longestPerfectStreak);
        sum.feverModes += a.feverModes;
        sum.livesLost += a.livesLost;
        sum.deaths += a.deaths;
        sum.coinsGained += a.coinsGained;
        sum.freePowerUps += a.freePowerUps;
        sum.bridgePowerUps += a.bridgePowerUps;
        sum.gameSeconds += a.gameSeconds;
        for (const std::string& b : a.buttonsPressed) pressed[b] += 1;
    }
    out["attempts"] = std::move(list);
    const int n = static_cast<int>(attempts_.size());
    const int passed = Passed();
    nlohmann::ordered_json totals;
    totals["attempts"] = n;
    totals["passed"] = passed;
    totals["died"] = n - passed;
    // Multiplying by 1000.0 keeps the division in floating point: 2 passed of 3 gives 666.67, then
    // 667, then 0.667. A run without attempts reports 0 instead of dividing by zero.
    totals["passRate"] = n > 0 ? std::round(1000.0 * passed / n) / 1000.0 : 0.0;
    totals["ballsReturned"] = sum.ballsReturned;
    totals["perfectHits"] = sum.perfectHits;
    totals["longestPerfectStreak"] = sum.longestPerfectStreak;
    totals["feverModes"] = sum.feverModes;
    totals["livesLost"] = sum.livesLost;
    totals["deaths"] = sum.deaths;
    totals["coinsGained"] = sum.coinsGained;
    totals["freePowerUps"] = sum.freePowerUps;
    totals["bridgePowerUps"] = sum.bridgePowerUps;
    // Created as an object so that a run without presses writes {} and not null.
    nlohmann::ordered_json buttons = nlohmann::ordered_json::object();
    for (const auto& [name, count] : pressed) buttons[name] = count;
    totals["buttonsPressed"] = std::move(buttons);
    // The sum is taken from unrounded seconds, so it can differ from the listed entries: two
    // attempts of 1.004 s show 1.0 each but total 2.01.
    totals["gameSeconds"] = Hundredths(sum.gameSeconds);
    out["totals"] = std::move(totals);
    return out.dump(2) + "\n";
}
