#include "game/data/UserData.h"

#include <charconv>
#include <cmath>

namespace {

// The float as its shortest decimal text reads back: 0.2f is written as 0.2, not 0.200000003.
double ShortestDouble(float value) {
    if (!std::isfinite(value)) return 0.0;
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    double out = 0.0;
    std::from_chars(buffer, result.ptr, out);
    return out;
}

template <class T>
void ReadMember(const engine::ordered_json& object, const char* key, T& out, std::vector<std::string>* warnings) {
    std::string error;
    if (!engine::ReadOptionalField(object, key, out, &error) && warnings != nullptr) {
        warnings->push_back(error + "; the new-player value is kept");
    }
}

}  // namespace

UserData::UserData() : skinsLockState(kSkinsLockStateSize, false) {}

engine::ordered_json UserData::ToJson() const {
    engine::ordered_json out = engine::ordered_json::object();
    out["dataVersion"] = dataVersion;
    out["level"] = level;
    out["session"] = session;
    out["bestScore"] = bestScore;
    out["money"] = money;
    out["sound"] = sound;
    out["vibration"] = vibration;
    out["onBoardingPassed"] = onBoardingPassed;
    out["firstSpaceLevelShown"] = firstSpaceLevelShown;
    out["lastBonusLevelWasAt"] = lastBonusLevelWasAt;
    out["bridgesWithoutPowerUp"] = bridgesWithoutPowerUp;
    out["nextPowerUpIndex"] = nextPowerUpIndex;
    out["skinIndex"] = skinIndex;
    engine::ordered_json locks = engine::ordered_json::array();
    for (bool unlocked : skinsLockState) locks.push_back(unlocked);
    out["skinsLockState"] = std::move(locks);
    out["freeSkinsForAd"] = freeSkinsForAd;
    out["currentSkinForAdProgress"] = ShortestDouble(currentSkinForAdProgress);
    out["lastCompletedDragonLevel"] = lastCompletedDragonLevel;
    out["lastPlayingDate"] = lastPlayingDate;
    out["daysPlayedInARow"] = daysPlayedInARow;
    out["perfectsMaxInARow"] = perfectsMaxInARow;
    out["ballsHitted"] = ballsHitted;
    out["diedTimes"] = diedTimes;
    out["usedContinueTimes"] = usedContinueTimes;
    out["gamesPlayed"] = gamesPlayed;
    out["counterHitOnBoardingStage"] = counterHitOnBoardingStage;
    return out;
}

UserData UserData::FromJson(const engine::ordered_json& object, std::vector<std::string>* warnings) {
    UserData record;
    ReadMember(object, "dataVersion", record.dataVersion, warnings);
    ReadMember(object, "level", record.level, warnings);
    ReadMember(object, "session", record.session, warnings);
    ReadMember(object, "bestScore", record.bestScore, warnings);
    ReadMember(object, "money", record.money, warnings);
    ReadMember(object, "sound", record.sound, warnings);
    ReadMember(object, "vibration", record.vibration, warnings);
    ReadMember(object, "onBoardingPassed", record.onBoardingPassed, warnings);
    ReadMember(object, "firstSpaceLevelShown", record.firstSpaceLevelShown, warnings);
    ReadMember(object, "lastBonusLevelWasAt", record.lastBonusLevelWasAt, warnings);
    ReadMember(object, "bridgesWithoutPowerUp", record.bridgesWithoutPowerUp, warnings);
    ReadMember(object, "nextPowerUpIndex", record.nextPowerUpIndex, warnings);
    ReadMember(object, "skinIndex", record.skinIndex, warnings);

    // The lock table is read entry by entry so one odd value cannot cost the whole table; its
    // length is always kSkinsLockStateSize, whatever the file holds.
    if (const auto it = object.find("skinsLockState"); it != object.end()) {
        if (it->is_array()) {
            const std::size_t count = std::min<std::size_t>(it->size(), kSkinsLockStateSize);
            bool mistyped = false;
            for (std::size_t i = 0; i < count; ++i) {
                const auto& entry = (*it)[i];
                if (entry.is_boolean()) {
                    record.skinsLockState[i] = entry.get<bool>();
                } else {
                    mistyped = true;
                }
            }
            if (mistyped && warnings != nullptr) {
                warnings->push_back("\"skinsLockState\" holds entries that are not true or false; they stay locked");
            }
        } else if (warnings != nullptr) {
            warnings->push_back("\"skinsLockState\" must be an array; every character stays locked");
        }
    }

    if (const auto it = object.find("freeSkinsForAd"); it != object.end()) {
        if (it->is_array()) {
            for (const auto& entry : *it) {
                if (entry.is_number_integer() && entry.get<std::int64_t>() >= 0 &&
                    entry.get<std::int64_t>() < kSkinsLockStateSize) {
                    record.freeSkinsForAd.push_back(entry.get<int>());
                } else if (warnings != nullptr) {
                    warnings->push_back("\"freeSkinsForAd\" holds an entry that is not a character index; it is dropped");
                }
            }
        } else if (warnings != nullptr) {
            warnings->push_back("\"freeSkinsForAd\" must be an array of integers; it is left empty");
        }
    }

    ReadMember(object, "currentSkinForAdProgress", record.currentSkinForAdProgress, warnings);
    ReadMember(object, "lastCompletedDragonLevel", record.lastCompletedDragonLevel, warnings);
    ReadMember(object, "lastPlayingDate", record.lastPlayingDate, warnings);
    ReadMember(object, "daysPlayedInARow", record.daysPlayedInARow, warnings);
    ReadMember(object, "perfectsMaxInARow", record.perfectsMaxInARow, warnings);
    ReadMember(object, "ballsHitted", record.ballsHitted, warnings);
    ReadMember(object, "diedTimes", record.diedTimes, warnings);
    ReadMember(object, "usedContinueTimes", record.usedContinueTimes, warnings);
    ReadMember(object, "gamesPlayed", record.gamesPlayed, warnings);
    ReadMember(object, "counterHitOnBoardingStage", record.counterHitOnBoardingStage, warnings);
    return record;
}
