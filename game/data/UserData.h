#pragma once
// The player's saved progress: one JSON file, <data folder>/data/USER_DATA.json. Members are
// written in declaration order (dataVersion first); a reader matches them by name.
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "game/data/SecureData.h"

class UserData : public SecureData {
public:
    // Key naming the file (".json" is appended); never written into the file itself.
    static constexpr const char* USER_DATA_KEY = "USER_DATA";
    // Number of entries of the character lock table.
    static constexpr int kSkinsLockStateSize = 10000;

    // A new player's record: every field at its new-player value.
    UserData();
    // Every member, the version included.
    bool operator==(const UserData&) const = default;

    // The record as the file holds it: dataVersion first, then the fields in declaration order.
    engine::ordered_json ToJson() const;
    // ToJson().dump(), written without building a JSON node per lock-table entry (what every
    // save writes).
    std::string ToJsonText() const;
    // What reading a file found besides the values.
    struct ReadReport {
        std::vector<std::string> warnings;  // one line per problem
        // Members the file holds that were not taken as written (wrong type, entries dropped,
        // dataVersion as text), by name.
        std::vector<std::string> faultyMembers;
        // dataVersion held a whole number (as a number or as the text of one).
        bool versionRead = false;
    };
    // A record read from parsed JSON: members are matched by name, unknown ones are ignored, and a
    // missing or mistyped member keeps its new-player value (each problem is appended to warnings).
    // A dataVersion written as the text of a whole number ("8") is read as that number.
    static UserData FromJson(const engine::ordered_json& object, std::vector<std::string>* warnings = nullptr);
    static UserData FromJson(const engine::ordered_json& object, ReadReport& report);

    int level = 1;                      // current level number
    int session = 0;                    // attempts started
    int bestScore = 0;
    int money = 0;                      // coins
    bool sound = true;
    bool vibration = true;
    bool onBoardingPassed = false;
    bool firstSpaceLevelShown = false;  // not used by play
    int lastBonusLevelWasAt = 0;        // level number of the last bonus level passed
    int bridgesWithoutPowerUp = 0;
    int nextPowerUpIndex = 0;           // position in GameData::powerUpQueue
    int skinIndex = 0;                  // selected character
    std::vector<bool> skinsLockState;   // kSkinsLockStateSize entries; true = unlocked
    std::vector<int> freeSkinsForAd;    // characters still to be granted by level progress, next first
    float currentSkinForAdProgress = 0.0f;  // 0..1 towards the next unlock-for-ad offer
    int lastCompletedDragonLevel = 0;
    int lastPlayingDate = 0;            // day of the year (1..366) of the last launch
    int daysPlayedInARow = 0;
    int perfectsMaxInARow = 0;
    int ballsHitted = 0;                // all time; reaches the file with the next save
    int diedTimes = 0;
    int usedContinueTimes = 0;
    int gamesPlayed = 0;                // levels passed plus restarts
    int counterHitOnBoardingStage = 1;  // counter-hit tutorial stage 1..3; 4 = done
};
