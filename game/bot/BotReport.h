#pragma once
// What the autoplay bot saw of each attempt it played, and the report of a whole run: one record
// per attempt, totals, one summary line per attempt. The report holds only what the run itself
// decides (no wall-clock times, no paths), so the same seed, date and starting data give the same
// report byte for byte.
#include <map>
#include <string>
#include <vector>

// One attempt: from the press that starts it (or the onboarding level's own start) to the
// return to the main screen after its end screen.
struct BotAttempt {
    int number = 0;          // 1 for the first attempt of the run
    int level = 0;           // the saved level when the attempt began
    std::string levelKind;   // "onboarding", "bonus", "dragon", "boss" or "ordinary"
    std::string levelType;   // the level's environment type ("level_type_ships", ...)
    std::string cohort;      // the test group the attempt played as ("none" before any is set)
    int characterIndex = 0;     // catalogue index of the batter who played the attempt
    std::string characterName;  // his CharacterName ("none" for a batter without one)
    std::string result;      // "passed" or "died"
    int ballsReturned = 0;
    int perfectHits = 0;
    int longestPerfectStreak = 0;  // returned balls in a row without damage
    int feverModes = 0;            // times fever began
    int livesLost = 0;
    int deaths = 0;                // the batter's deaths (more than one when a revive followed)
    int coinsGained = 0;           // saved money at the close minus at the start (end-screen rewards included)
    int freePowerUps = 0;          // free power-ups placed for the attempt (the level start's included)
    int bridgePowerUps = 0;        // power-ups offered on its bridges
    std::vector<std::string> buttonsPressed;  // object names of the controls the bot pressed, in order
    double gameSeconds = 0.0;      // game time from the start to the end screen
};

class BotReport {
public:
    void Add(BotAttempt attempt) { attempts_.push_back(std::move(attempt)); }
    const std::vector<BotAttempt>& Attempts() const { return attempts_; }
    int Passed() const;

    // "attempt 3: level 2 ordinary (level_type_ships) as Buddy (35) passed in 61.30 s: 24 returned,
    // 5 perfect, streak 9, fever 1, lives lost 2, coins +12, pressed PlayButton NextButton"
    static std::string SummaryLine(const BotAttempt& attempt);
    // The whole report as JSON (members in a fixed order; seconds rounded to hundredths).
    std::string ToJson(unsigned seed, const std::string& date) const;

private:
    std::vector<BotAttempt> attempts_;
};
