// GameData: the saved progress (load, upgrade, save), its properties, the cohort and the remote hook.
#include "game/data/GameData.h"

#include <algorithm>

#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "game/data/SettingsUtils.h"

namespace {

// The first file version whose load reads each member (level, session and bestScore: any).
struct VersionedMember {
    const char* name;
    int sinceVersion;
};
constexpr VersionedMember kVersionedMembers[] = {
    {"sound", 1},
    {"vibration", 2},
    {"onBoardingPassed", 3},
    {"lastBonusLevelWasAt", 4},
    {"money", 4},
    {"skinIndex", 5},
    {"skinsLockState", 5},
    {"freeSkinsForAd", 5},
    {"lastPlayingDate", 6},
    {"daysPlayedInARow", 6},
    {"perfectsMaxInARow", 6},
    {"ballsHitted", 6},
    {"diedTimes", 6},
    {"usedContinueTimes", 6},
    {"gamesPlayed", 6},
    {"counterHitOnBoardingStage", 7},
    {"lastCompletedDragonLevel", 7},
    {"currentSkinForAdProgress", 7},
    {"firstSpaceLevelShown", 8},
};

// A loaded file that held something the load did not take as written (a wrong-typed member, a
// member its version does not read, an unreadable or missing version) is kept aside under the
// name a damaged file gets, before the first save writes over it: the player's values stay on
// disk. It is copied rather than moved, so a kill before that save still finds the record.
void KeepAsideWhatLoadingDropped(const SettingsUtils::LoadResult& result, int version) {
    std::vector<std::string> dropped;
    for (const auto& member : result.faultyMembers) dropped.push_back("\"" + member + "\" (not taken as written)");
    const auto holds = [&](const char* name) {
        return std::find(result.members.begin(), result.members.end(), name) != result.members.end();
    };
    if (!holds("dataVersion")) dropped.emplace_back("\"dataVersion\" (missing)");
    for (const auto& member : kVersionedMembers) {
        if (version < member.sinceVersion && holds(member.name))
            dropped.push_back("\"" + std::string(member.name) + "\" (not read for a version-" + std::to_string(version) +
                              " file)");
    }
    if (dropped.empty()) return;

    std::string list;
    for (const auto& entry : dropped) list += (list.empty() ? "" : ", ") + entry;
    const auto path = SettingsUtils::DataPath(UserData::USER_DATA_KEY);
    std::string error;
    const auto aside = SettingsUtils::CopyAside(path, &error);
    if (aside.empty()) {
        engine::Log::Error("Saved progress " + path.string() + ": " + list + "; no copy could be kept: " + error);
    } else {
        engine::Log::Error("Saved progress " + path.string() + ": " + list + "; the original is kept as " +
                           aside.string());
    }
}

}  // namespace

GameData::GameData() = default;

// ----- Loading and saving -----

void GameData::Init() {
    LoadUserData();
    // While the player is still on level 1 the level-progress grants start over from the scene list.
    if (userData.level < 2) {
        userData.freeSkinsForAd = whichSkinUnlockOnLevel;
        SaveUserData();
    }
}

void GameData::LoadUserData() {
    const std::string key = UserData::USER_DATA_KEY;
    // Saves that a kill interrupted leave their temporary file behind; the saved file itself is
    // whole (the old or the new one), so the temporaries only take room.
    if (const auto path = SettingsUtils::DataPath(key); !path.empty()) {
        if (const int removed = engine::Files::RemoveStaleTemporaries(path); removed > 0)
            engine::Log::Info("Removed " + std::to_string(removed) + " temporary file(s) of interrupted saves beside " +
                              path.string());
    }
    auto result = SettingsUtils::Load(key);
    UserData loaded;
    switch (result.status) {
        case SettingsUtils::LoadResult::Status::Missing:
            // A new player: the live record is what the file would have held after the first save.
            loaded = userData;
            loaded.dataVersion = USER_DATA_VERSION;
            break;
        case SettingsUtils::LoadResult::Status::Corrupt: {
            const auto path = SettingsUtils::DataPath(key);
            std::string error;
            const auto aside = SettingsUtils::SetAside(path, &error);
            if (aside.empty()) {
                engine::Log::Error("Saved progress " + path.string() + " is damaged (" + result.message +
                                   ") and could not be set aside: " + error + "; starting a new record");
            } else {
                engine::Log::Error("Saved progress " + path.string() + " is damaged (" + result.message +
                                   "); kept as " + aside.string() + ", starting a new record");
            }
            loaded = userData;
            loaded.dataVersion = USER_DATA_VERSION;
            break;
        }
        case SettingsUtils::LoadResult::Status::Loaded:
            loaded = std::move(result.record);
            for (const auto& warning : result.warnings) {
                engine::Log::Warning("Saved progress " + SettingsUtils::DataPath(key).string() + ": " + warning);
            }
            break;
    }

    // Copy by version group: a file of an older format gives the fields it has, the rest keep
    // their new-player values. The whole upgrade is saved once, at the end, so the file never
    // claims the current version while only half of it has been copied. A file whose version
    // cannot be read is taken as the current format: every member it holds is the player's.
    const bool loadedFile = result.status == SettingsUtils::LoadResult::Status::Loaded;
    const int version = !loadedFile || result.versionRead ? loaded.dataVersion : USER_DATA_VERSION;
    UserData& live = userData;
    live.level = loaded.level;
    live.session = loaded.session;
    live.bestScore = loaded.bestScore;
    if (version >= 1) live.sound = loaded.sound;
    if (version >= 2) live.vibration = loaded.vibration;
    if (version >= 3) live.onBoardingPassed = loaded.onBoardingPassed;
    if (version >= 4) {
        live.lastBonusLevelWasAt = loaded.lastBonusLevelWasAt;
        live.money = loaded.money;
    }
    if (version >= 5) {
        live.skinIndex = loaded.skinIndex;
        live.skinsLockState = loaded.skinsLockState;
        live.freeSkinsForAd = loaded.freeSkinsForAd;
        live.skinsLockState[0] = true;  // the first character is always unlocked
    }
    if (version >= 6) {
        live.lastPlayingDate = loaded.lastPlayingDate;
        live.daysPlayedInARow = loaded.daysPlayedInARow;
        live.perfectsMaxInARow = loaded.perfectsMaxInARow;
        live.ballsHitted = loaded.ballsHitted;
        live.diedTimes = loaded.diedTimes;
        live.usedContinueTimes = loaded.usedContinueTimes;
        live.gamesPlayed = loaded.gamesPlayed;
    }
    if (version >= 7) {
        live.counterHitOnBoardingStage = loaded.counterHitOnBoardingStage;
        live.lastCompletedDragonLevel = loaded.lastCompletedDragonLevel;
        live.currentSkinForAdProgress = loaded.currentSkinForAdProgress;
    }
    if (version >= 8) live.firstSpaceLevelShown = loaded.firstSpaceLevelShown;
    // bridgesWithoutPowerUp and nextPowerUpIndex start from 0 at every launch.

    if (loadedFile) KeepAsideWhatLoadingDropped(result, version);
    SaveUserData();
}

bool GameData::SaveUserData() {
    userData.dataVersion = USER_DATA_VERSION;
    std::string error;
    if (SettingsUtils::Save(UserData::USER_DATA_KEY, userData, &error)) {
        if (saveFailing_) engine::Log::Info("Saved progress is being written again");
        saveFailing_ = false;
        return true;
    }
    // Play goes on with the record in memory; every later save tries again. One line per outage.
    if (!saveFailing_) engine::Log::Error("Setting save exception: " + error);
    saveFailing_ = true;
    return false;
}

// ----- Properties over the saved record -----

void GameData::SetLevel(int value) {
    userData.level = value;
    SaveUserData();
}
void GameData::SetSession(int value) {
    userData.session = value;
    SaveUserData();
}
void GameData::SetBestScore(int value) {
    userData.bestScore = value;
    SaveUserData();
}
void GameData::SetMoney(int value) {
    userData.money = value;
    SaveUserData();
}
bool GameData::Sound() const {
    const bool adOnScreen = isAdvertisementOnScreen && isAdvertisementOnScreen();
    return userData.sound && !adOnScreen;
}
void GameData::SetSound(bool value) {
    userData.sound = value;
    SaveUserData();
}
void GameData::SetVibration(bool value) {
    userData.vibration = value;
    SaveUserData();
}
void GameData::SetOnBoardingPassed(bool value) {
    userData.onBoardingPassed = value;
    SaveUserData();
}
void GameData::SetSkinIndex(int value) {
    userData.skinIndex = value;
    SaveUserData();
}
void GameData::SetSkinsUnlockedState(std::vector<bool> value) {
    value.resize(UserData::kSkinsLockStateSize, false);
    userData.skinsLockState = std::move(value);
    SaveUserData();
}
void GameData::SetSkinUnlocked(int index, bool unlocked) {
    if (index < 0 || index >= UserData::kSkinsLockStateSize) {
        engine::Log::Error("SetSkinUnlocked: no character " + std::to_string(index));
        return;
    }
    // A table shortened in memory (code writing userData directly) is padded locked first, never written past.
    if (userData.skinsLockState.size() < static_cast<std::size_t>(UserData::kSkinsLockStateSize))
        userData.skinsLockState.resize(UserData::kSkinsLockStateSize, false);
    userData.skinsLockState[static_cast<std::size_t>(index)] = unlocked;
    SaveUserData();
}
void GameData::SetFreeSkinsForAd(std::vector<int> value) {
    userData.freeSkinsForAd = std::move(value);
    SaveUserData();
}
void GameData::SetCurrentSkinForAdProgress(float value) {
    userData.currentSkinForAdProgress = value;
    SaveUserData();
}
void GameData::SetLastBonusLevelWasAt(int value) {
    userData.lastBonusLevelWasAt = value;
    SaveUserData();
}
void GameData::SetLastCompletedDragonLevel(int value) {
    userData.lastCompletedDragonLevel = value;
    SaveUserData();
}
void GameData::SetBridgesWithoutPowerUp(int value) {
    userData.bridgesWithoutPowerUp = value;
    SaveUserData();
}
void GameData::SetNextPowerUpIndex(int value) {
    userData.nextPowerUpIndex = value;
    SaveUserData();
}
void GameData::SetFirstSpaceLevelShown(bool value) {
    userData.firstSpaceLevelShown = value;
    SaveUserData();
}
void GameData::SetLastPlayingDate(int value) {
    userData.lastPlayingDate = value;
    SaveUserData();
}
void GameData::SetDaysPlayedInARow(int value) {
    userData.daysPlayedInARow = value;
    SaveUserData();
}
void GameData::SetDaysPlayed(int lastPlayingDate, int daysPlayedInARow) {
    userData.lastPlayingDate = lastPlayingDate;
    userData.daysPlayedInARow = daysPlayedInARow;
    SaveUserData();
}
void GameData::SetPerfectsMaxInARow(int value) {
    userData.perfectsMaxInARow = value;
    SaveUserData();
}
void GameData::SetDiedTimes(int value) {
    userData.diedTimes = value;
    SaveUserData();
}
void GameData::SetUsedContinueTimes(int value) {
    userData.usedContinueTimes = value;
    SaveUserData();
}
void GameData::SetGamesPlayed(int value) {
    userData.gamesPlayed = value;
    SaveUserData();
}
void GameData::SetCounterHitOnBoardingStage(int value) {
    userData.counterHitOnBoardingStage = value;
    SaveUserData();
}

// ----- Cohort -----

namespace {
std::string& CohortOverrideName() {
    static std::string name;
    return name;
}
}  // namespace

const std::vector<std::string>& GameData::KnownCohorts() {
    static const std::vector<std::string> names = {
        "Control_1", "RateIncrease", "BonusLevel", "Chest", "NoRunner", "BallsOnly", "NoAdsAfterOnBoarding",
        "Control_Bigger_Balls", "ForwardHit", "NewProjectiles", "Control_Revert_Rotation", "ShortLevels",
        "SmallStory", "Smoke", "MixPowerUp", "Control_Faster_Speed"};
    return names;
}

void GameData::SetCohortOverride(std::string name) { CohortOverrideName() = std::move(name); }
const std::string& GameData::CohortOverride() { return CohortOverrideName(); }

const std::string& GameData::MyCohort() {
    if (const std::string& forced = CohortOverride(); !forced.empty()) {
        if (!myCohortChecked || myCohort != forced) {
            myCohort = forced;
            WriteCohortEntry();
            myCohortChecked = true;
        }
        return myCohort;
    }
    if (!myCohortChecked && engine::Device::IsNetworkReachable()) {
        myCohort = CohortControl;
        WriteCohortEntry();
        myCohortChecked = true;
    }
    return myCohort;
}

void GameData::UpdateCohort() {
    if (const std::string& forced = CohortOverride(); !forced.empty()) {
        myCohort = forced;
        WriteCohortEntry();
        return;
    }
    if (!engine::Device::IsNetworkReachable()) return;
    myCohort = CohortControl;
    WriteCohortEntry();
}

void GameData::WriteCohortEntry() { SettingsUtils::SaveToPref(myCohortKey, myCohort); }

// ----- Remote settings -----

void GameData::ProccessGameSettings() {
    // The remote game section carries no members yet, so nothing maps onto the record.
    engine::Log::Error("trying to get remote values");
}
