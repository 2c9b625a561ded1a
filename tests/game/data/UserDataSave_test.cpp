// The saved progress on disk: first launch, versioned upgrade, damaged and unwritable files.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <limits>
#include <sstream>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/platform/Device.h"
#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "game/data/GameData.h"
#include "game/data/SettingsUtils.h"
#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

class UserDataSave : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderrEnabled(false);
        engine::Paths::SetDataFolder(dir.Path());
        logId = engine::Log::Subscribe([this](engine::LogLevel level, const std::string& line) {
            if (level >= engine::LogLevel::Error) errors.push_back(line);
        });
    }
    void TearDown() override {
        engine::Log::Unsubscribe(logId);
        engine::Files::SetBeforeRenameHookForTests(nullptr);
        engine::Device::ResetForTests();
        engine::Paths::SetDataFolder({});
        engine::Log::SetStderrEnabled(true);
    }

    fs::path SaveFile() const { return dir.Path() / "data" / "USER_DATA.json"; }
    std::string ReadSave() const { return engine::Files::ReadText(SaveFile()).value_or(""); }
    static std::string ReadText(const fs::path& file) { return engine::Files::ReadText(file).value_or(""); }
    engine::ordered_json ReadSaveJson() const { return engine::ordered_json::parse(ReadSave()); }
    void WriteSave(const std::string& text) const { ASSERT_TRUE(engine::Files::WriteTextAtomic(SaveFile(), text)); }

    testing_support::TempDir dir;
    int logId = 0;
    std::vector<std::string> errors;
};

TEST_F(UserDataSave, FirstLaunchWritesTheNewPlayerRecordInOrder) {
    GameData data;
    data.whichSkinUnlockOnLevel = {3, 1, 4};
    data.Init();

    const auto file = ReadSaveJson();
    std::vector<std::string> keys;
    for (const auto& item : file.items()) keys.push_back(item.key());
    const std::vector<std::string> expectedOrder = {
        "dataVersion", "level", "session", "bestScore", "money", "sound", "vibration", "onBoardingPassed",
        "firstSpaceLevelShown", "lastBonusLevelWasAt", "bridgesWithoutPowerUp", "nextPowerUpIndex", "skinIndex",
        "skinsLockState", "freeSkinsForAd", "currentSkinForAdProgress", "lastCompletedDragonLevel",
        "lastPlayingDate", "daysPlayedInARow", "perfectsMaxInARow", "ballsHitted", "diedTimes",
        "usedContinueTimes", "gamesPlayed", "counterHitOnBoardingStage"};
    EXPECT_EQ(keys, expectedOrder);
    EXPECT_EQ(file["dataVersion"], 8);
    EXPECT_EQ(file["level"], 1);
    EXPECT_EQ(file["sound"], true);
    EXPECT_EQ(file["vibration"], true);
    EXPECT_EQ(file["counterHitOnBoardingStage"], 1);
    ASSERT_EQ(file["skinsLockState"].size(), 10000u);
    EXPECT_EQ(file["skinsLockState"][0], true);
    int unlocked = 0;
    for (const auto& entry : file["skinsLockState"]) unlocked += entry.get<bool>() ? 1 : 0;
    EXPECT_EQ(unlocked, 1);
    EXPECT_EQ(file["freeSkinsForAd"], engine::ordered_json::parse("[3, 1, 4]"));
    EXPECT_TRUE(file["currentSkinForAdProgress"].is_number());
    EXPECT_TRUE(errors.empty());
}

TEST_F(UserDataSave, FloatsAreWrittenShortest) {
    GameData data;
    data.SetCurrentSkinForAdProgress(0.2f);
    EXPECT_NE(ReadSave().find("\"currentSkinForAdProgress\":0.2,"), std::string::npos) << ReadSave();
}

// A file of the given version whose every member differs from the new-player record.
engine::ordered_json VeteranFile(int version) {
    UserData r;
    r.dataVersion = version;
    r.level = 23;
    r.session = 40;
    r.bestScore = 900;
    r.money = 555;
    r.sound = false;
    r.vibration = false;
    r.onBoardingPassed = true;
    r.firstSpaceLevelShown = true;
    r.lastBonusLevelWasAt = 20;
    r.bridgesWithoutPowerUp = 6;
    r.nextPowerUpIndex = 9;
    r.skinIndex = 3;
    r.skinsLockState[3] = true;  // entry 0 left locked on purpose
    r.freeSkinsForAd = {5, 6};
    r.currentSkinForAdProgress = 0.6f;
    r.lastCompletedDragonLevel = 15;
    r.lastPlayingDate = 120;
    r.daysPlayedInARow = 4;
    r.perfectsMaxInARow = 11;
    r.ballsHitted = 300;
    r.diedTimes = 12;
    r.usedContinueTimes = 2;
    r.gamesPlayed = 35;
    r.counterHitOnBoardingStage = 4;
    return r.ToJson();
}

// Saves write the lock table straight into the text; the file must stay byte for byte what the
// JSON writer makes of the record, for every kind of value.
TEST_F(UserDataSave, TheSavedTextIsExactlyTheRecordsJson) {
    std::vector<std::pair<const char*, UserData>> rows;
    rows.emplace_back("new player", UserData());
    UserData veteran = UserData::FromJson(VeteranFile(8));
    rows.emplace_back("veteran", veteran);
    UserData odd;
    odd.money = -7;
    odd.bestScore = 2147483647;
    odd.currentSkinForAdProgress = 1.0f / 3.0f;
    odd.freeSkinsForAd = {};
    for (std::size_t i = 0; i < odd.skinsLockState.size(); i += 7) odd.skinsLockState[i] = true;
    odd.skinsLockState.back() = true;
    rows.emplace_back("odd values", odd);
    UserData nan;
    nan.currentSkinForAdProgress = std::numeric_limits<float>::quiet_NaN();
    rows.emplace_back("not a number", nan);
    UserData shortTable;
    shortTable.skinsLockState = {true};
    rows.emplace_back("one entry", shortTable);
    UserData emptyTable;
    emptyTable.skinsLockState.clear();
    rows.emplace_back("empty table", emptyTable);
    for (const auto& [name, record] : rows) EXPECT_EQ(record.ToJsonText(), record.ToJson().dump()) << name;

    // And the real save path writes that text.
    GameData data;
    data.SetMoney(42);
    EXPECT_EQ(ReadSave(), data.userData.ToJson().dump());
}

TEST_F(UserDataSave, EachVersionGroupIsCopiedOnlyFromItsVersionOn) {
    const UserData fresh;
    for (int version = 0; version <= 8; ++version) {
        SCOPED_TRACE("version " + std::to_string(version));
        WriteSave(VeteranFile(version).dump());
        GameData data;
        data.LoadUserData();
        const UserData& u = data.userData;
        // Any version: level, session, best score.
        EXPECT_EQ(u.level, 23);
        EXPECT_EQ(u.session, 40);
        EXPECT_EQ(u.bestScore, 900);
        EXPECT_EQ(u.sound, version >= 1 ? false : fresh.sound);
        EXPECT_EQ(u.vibration, version >= 2 ? false : fresh.vibration);
        EXPECT_EQ(u.onBoardingPassed, version >= 3);
        EXPECT_EQ(u.lastBonusLevelWasAt, version >= 4 ? 20 : 0);
        EXPECT_EQ(u.money, version >= 4 ? 555 : 0);
        EXPECT_EQ(u.skinIndex, version >= 5 ? 3 : 0);
        EXPECT_EQ(u.skinsLockState[3], version >= 5);
        EXPECT_EQ(u.skinsLockState[0], version >= 5);  // forced only when the table is copied
        EXPECT_EQ(u.freeSkinsForAd, (version >= 5 ? std::vector<int>{5, 6} : std::vector<int>{}));
        EXPECT_EQ(u.lastPlayingDate, version >= 6 ? 120 : 0);
        EXPECT_EQ(u.daysPlayedInARow, version >= 6 ? 4 : 0);
        EXPECT_EQ(u.perfectsMaxInARow, version >= 6 ? 11 : 0);
        EXPECT_EQ(u.ballsHitted, version >= 6 ? 300 : 0);
        EXPECT_EQ(u.diedTimes, version >= 6 ? 12 : 0);
        EXPECT_EQ(u.usedContinueTimes, version >= 6 ? 2 : 0);
        EXPECT_EQ(u.gamesPlayed, version >= 6 ? 35 : 0);
        EXPECT_EQ(u.counterHitOnBoardingStage, version >= 7 ? 4 : 1);
        EXPECT_EQ(u.lastCompletedDragonLevel, version >= 7 ? 15 : 0);
        EXPECT_FLOAT_EQ(u.currentSkinForAdProgress, version >= 7 ? 0.6f : 0.0f);
        EXPECT_EQ(u.firstSpaceLevelShown, version >= 8);
        // Never carried over a launch.
        EXPECT_EQ(u.bridgesWithoutPowerUp, 0);
        EXPECT_EQ(u.nextPowerUpIndex, 0);
        // The upgrade is written once, as version 8.
        EXPECT_EQ(ReadSaveJson()["dataVersion"], 8);
        EXPECT_EQ(ReadSaveJson()["level"], 23);
        // The file holds every member; those its version does not read are not lost: below
        // version 8 the original is kept aside before the upgrade is written.
        fs::path aside = SaveFile();
        aside += ".corrupt-" + std::to_string(version + 1);
        EXPECT_EQ(fs::exists(aside), version < 8);
        if (version < 8) {
            EXPECT_EQ(engine::ordered_json::parse(ReadText(aside))["dataVersion"], version);
        }
    }
}

TEST_F(UserDataSave, VersionFourFileIsUpgradedAndTheNextLaunchUnlocksTheFirstCharacter) {
    WriteSave(VeteranFile(4).dump());
    {
        GameData data;
        data.Init();
        EXPECT_EQ(data.Money(), 555);
        EXPECT_FALSE(data.userData.skinsLockState[0]);  // not forced for a version-4 file
        EXPECT_EQ(data.SkinIndex(), 0);
    }
    GameData relaunch;
    relaunch.Init();
    EXPECT_TRUE(relaunch.userData.skinsLockState[0]);
    EXPECT_EQ(relaunch.Level(), 23);
    EXPECT_EQ(relaunch.Money(), 555);
}

TEST_F(UserDataSave, UnknownMembersAreIgnoredAndMissingOrMistypedOnesDefault) {
    const std::string original = R"({"dataVersion": 8, "level": 7, "mystery": {"a": 1}, "money": "lots", "sound": false,
                 "skinsLockState": [true, false, 3], "freeSkinsForAd": [2, -1, "x", 4]})";
    WriteSave(original);
    GameData data;
    data.Init();
    EXPECT_EQ(data.Level(), 7);
    EXPECT_EQ(data.Money(), 0);  // mistyped: the new-player value
    EXPECT_FALSE(data.Sound());
    EXPECT_TRUE(data.Vibration());  // missing: the new-player value
    EXPECT_EQ(data.CounterHitOnBoardingStage(), 1);
    EXPECT_EQ(data.userData.skinsLockState.size(), 10000u);
    EXPECT_TRUE(data.userData.skinsLockState[0]);
    EXPECT_FALSE(data.userData.skinsLockState[2]);
    EXPECT_EQ(data.FreeSkinsForAd(), (std::vector<int>{2, 4}));
    const auto file = ReadSaveJson();
    EXPECT_FALSE(file.contains("mystery"));
    EXPECT_EQ(file["money"], 0);
    // What was dropped is not lost: the original is kept aside before the first save, and one
    // error names every member that was not taken; an unknown member alone is no fault.
    fs::path aside = SaveFile();
    aside += ".corrupt-1";
    EXPECT_EQ(ReadText(aside), original);
    ASSERT_EQ(errors.size(), 1u);
    for (const char* member : {"\"money\"", "\"skinsLockState\"", "\"freeSkinsForAd\"", "corrupt-1"})
        EXPECT_NE(errors[0].find(member), std::string::npos) << member << " in " << errors[0];
    EXPECT_EQ(errors[0].find("mystery"), std::string::npos);
}

// A progress value past float's range used to be read as infinity and saved as 0 behind the
// player's back; now it keeps the new-player value, the original file is kept aside, and the
// saved record reads back.
TEST_F(UserDataSave, ANumberPastTheFloatRangeKeepsTheNewPlayerValue) {
    const std::string original = R"({"dataVersion": 8, "level": 9, "currentSkinForAdProgress": 1e39})";
    WriteSave(original);
    const auto loaded = SettingsUtils::Load(UserData::USER_DATA_KEY);
    ASSERT_EQ(loaded.status, SettingsUtils::LoadResult::Status::Loaded);
    EXPECT_EQ(loaded.record.currentSkinForAdProgress, 0.0f);
    ASSERT_EQ(loaded.warnings.size(), 1u);
    EXPECT_NE(loaded.warnings[0].find("currentSkinForAdProgress"), std::string::npos) << loaded.warnings[0];

    GameData data;
    data.Init();
    EXPECT_EQ(data.Level(), 9);
    EXPECT_EQ(data.CurrentSkinForAdProgress(), 0.0f);
    const auto reread = SettingsUtils::Load(UserData::USER_DATA_KEY);
    ASSERT_EQ(reread.status, SettingsUtils::LoadResult::Status::Loaded);
    EXPECT_TRUE(reread.warnings.empty());
    EXPECT_EQ(reread.record.currentSkinForAdProgress, data.CurrentSkinForAdProgress());
    fs::path aside = SaveFile();
    aside += ".corrupt-1";
    EXPECT_EQ(ReadText(aside), original);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("currentSkinForAdProgress"), std::string::npos) << errors[0];
}

// A veteran's full record with one fault each. Whatever the fault, the original is kept aside
// before the first save, one error names the member, and every readable member keeps its value:
// a version that cannot be read is taken as the current format, so nothing the file holds is lost.
struct OneFault {
    const char* name;
    const char* member;                      // the member the error names
    std::function<void(engine::ordered_json&)> damage;
    std::function<void(const UserData&)> expectFaulty;  // the faulty member after loading
};

class UserDataOneFault : public UserDataSave, public ::testing::WithParamInterface<OneFault> {};

TEST_P(UserDataOneFault, KeepsTheOriginalAsideNamesTheMemberAndKeepsTheRest) {
    auto file = VeteranFile(8);
    file["money"] = 4321;
    file["skinsLockState"][1] = true;
    file["skinsLockState"][2] = true;
    file["lastPlayingDate"] = 200;
    file["daysPlayedInARow"] = 4;
    GetParam().damage(file);
    const std::string original = file.dump();
    WriteSave(original);

    GameData data;
    data.Init();
    const UserData& u = data.userData;
    fs::path aside = SaveFile();
    aside += ".corrupt-1";
    EXPECT_EQ(ReadText(aside), original);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(std::string("\"") + GetParam().member + "\""), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(aside.string()), std::string::npos) << errors[0];

    GetParam().expectFaulty(u);
    const std::string member = GetParam().member;
    if (member != "money") {
        EXPECT_EQ(u.money, 4321);
    }
    if (member != "skinsLockState") {
        EXPECT_TRUE(u.skinsLockState[1]);
        EXPECT_TRUE(u.skinsLockState[2]);
        EXPECT_TRUE(u.skinsLockState[3]);
    }
    if (member != "onBoardingPassed") {
        EXPECT_TRUE(u.onBoardingPassed);
    }
    EXPECT_EQ(u.level, 23);
    EXPECT_EQ(u.daysPlayedInARow, 4);
    EXPECT_EQ(u.lastPlayingDate, 200);
    EXPECT_EQ(u.skinIndex, 3);
    EXPECT_EQ(u.counterHitOnBoardingStage, 4);
    EXPECT_TRUE(u.firstSpaceLevelShown);
    // The rewritten file is a clean version-8 record that loads without a fault.
    EXPECT_EQ(ReadSaveJson()["dataVersion"], 8);
    errors.clear();
    GameData relaunch;
    relaunch.Init();
    EXPECT_TRUE(errors.empty()) << errors[0];
    EXPECT_EQ(relaunch.userData, u);
}

INSTANTIATE_TEST_SUITE_P(
    Faults, UserDataOneFault,
    ::testing::Values(
        OneFault{"VersionAsText8", "dataVersion", [](engine::ordered_json& f) { f["dataVersion"] = "8"; },
                 [](const UserData& u) { EXPECT_EQ(u.money, 4321); }},
        OneFault{"VersionAsTextX", "dataVersion", [](engine::ordered_json& f) { f["dataVersion"] = "x"; },
                 [](const UserData& u) { EXPECT_EQ(u.money, 4321); }},
        OneFault{"VersionMissing", "dataVersion", [](engine::ordered_json& f) { f.erase("dataVersion"); },
                 [](const UserData& u) { EXPECT_EQ(u.money, 4321); }},
        OneFault{"MoneyAsText", "money", [](engine::ordered_json& f) { f["money"] = "4321"; },
                 [](const UserData& u) { EXPECT_EQ(u.money, 0); }},
        OneFault{"OnBoardingPassedAsNumber", "onBoardingPassed",
                 [](engine::ordered_json& f) { f["onBoardingPassed"] = 1; },
                 [](const UserData& u) { EXPECT_FALSE(u.onBoardingPassed); }},
        OneFault{"SkinsLockStateAsText", "skinsLockState",
                 [](engine::ordered_json& f) { f["skinsLockState"] = "all"; },
                 [](const UserData& u) {
                     EXPECT_TRUE(u.skinsLockState[0]);
                     EXPECT_FALSE(u.skinsLockState[1]);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UserDataSave, LevelOneRefillsTheGrantedCharactersAndLaterLevelsKeepThem) {
    auto saved = VeteranFile(8);
    saved["level"] = 1;
    WriteSave(saved.dump());
    GameData first;
    first.whichSkinUnlockOnLevel = {7, 8};
    first.Init();
    EXPECT_EQ(first.FreeSkinsForAd(), (std::vector<int>{7, 8}));

    saved["level"] = 2;
    WriteSave(saved.dump());
    GameData later;
    later.whichSkinUnlockOnLevel = {7, 8};
    later.Init();
    EXPECT_EQ(later.FreeSkinsForAd(), (std::vector<int>{5, 6}));
}

TEST_F(UserDataSave, InterruptedWriteLeavesTheOldFileAndLaterSavesRetry) {
    GameData data;
    data.Init();
    data.SetMoney(10);
    const std::string before = ReadSave();

    engine::Files::SetBeforeRenameHookForTests([](const fs::path&) { return false; });
    data.SetMoney(99);
    EXPECT_EQ(ReadSave(), before);
    EXPECT_EQ(data.Money(), 99);  // play goes on with the record in memory
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Setting save exception: "), std::string::npos);
    data.SetMoney(100);  // still failing: no second error line for the same outage
    EXPECT_EQ(errors.size(), 1u);

    engine::Files::SetBeforeRenameHookForTests(nullptr);
    data.SetSession(3);
    EXPECT_EQ(ReadSaveJson()["money"], 100);
    EXPECT_EQ(ReadSaveJson()["session"], 3);
}

TEST_F(UserDataSave, DamagedFileIsKeptAsideAndANewRecordStarts) {
    const std::string damaged[] = {"{\"level\": 12, \"money\": ", "[1, 2, 3]", ""};
    for (std::size_t i = 0; i < std::size(damaged); ++i) {
        SCOPED_TRACE(damaged[i]);
        errors.clear();
        WriteSave(damaged[i]);
        GameData data;
        data.Init();
        EXPECT_EQ(data.Level(), 1);
        EXPECT_EQ(ReadSaveJson()["dataVersion"], 8);
        fs::path aside = SaveFile();
        aside += ".corrupt-" + std::to_string(i + 1);
        ASSERT_TRUE(fs::exists(aside));
        EXPECT_EQ(engine::Files::ReadText(aside).value_or("?"), damaged[i]);  // nothing lost
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("damaged"), std::string::npos);
    }
}

TEST_F(UserDataSave, UnwritableFolderFallsBackToTheRecordInMemory) {
    // A plain file where the "data" folder should be: nothing can be written below it.
    { std::ofstream(dir.Path() / "data") << "in the way"; }
    GameData data;
    data.Init();  // returns: no endless load-and-save loop
    EXPECT_EQ(data.Level(), 1);
    EXPECT_TRUE(data.userData.skinsLockState[0]);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("Setting save exception: "), std::string::npos);
    data.SetMoney(5);
    EXPECT_EQ(data.Money(), 5);

    fs::remove(dir.Path() / "data");
    data.SetMoney(6);  // the folder is writable again: the next save lands
    EXPECT_EQ(ReadSaveJson()["money"], 6);
}

TEST_F(UserDataSave, CohortIsWrittenOnlyWithNetwork) {
    {
        engine::Device::OverrideNetworkReachable(false);
        GameData data;
        EXPECT_EQ(data.MyCohort(), "");
        data.UpdateCohort();
        EXPECT_EQ(data.myCohort, "");
        EXPECT_FALSE(SettingsUtils::Prefs().HasKey("myCohortKey"));
    }
    engine::Device::OverrideNetworkReachable(true);
    GameData data;
    EXPECT_EQ(data.MyCohort(), "Control_1");
    EXPECT_TRUE(data.myCohortChecked);
    EXPECT_EQ(SettingsUtils::GetStringFromPrefs("myCohortKey"), "Control_1");
    // The entry is flushed to the store's file at once.
    const auto prefs = engine::Files::ReadText(dir.Path() / "prefs.json").value_or("");
    EXPECT_NE(prefs.find("Control_1"), std::string::npos);
}

// backswing --cohort NAME: the run plays that cohort with or without network; clearing the
// override gives the standard assignment back.
TEST_F(UserDataSave, CohortOverridePlaysTheRunAsThatCohort) {
    struct Reset {
        ~Reset() { GameData::SetCohortOverride(""); }
    } reset;
    for (bool network : {false, true}) {
        engine::Device::OverrideNetworkReachable(network);
        GameData::SetCohortOverride("RateIncrease");
        GameData data;
        data.UpdateCohort();  // at launch
        EXPECT_EQ(data.MyCohort(), "RateIncrease") << "network " << network;
        EXPECT_EQ(SettingsUtils::GetStringFromPrefs("myCohortKey"), "RateIncrease");
        EXPECT_FLOAT_EQ(data.EnemiesHpModifie(), data.enemiesHpRIModifier);  // the curves see it too
        data.UpdateCohort();  // keeps it
        EXPECT_EQ(data.myCohort, "RateIncrease");
    }
    // A record that read its cohort before the override came takes the override at the next read.
    GameData::SetCohortOverride("");
    GameData early;
    EXPECT_EQ(early.MyCohort(), "Control_1");
    GameData::SetCohortOverride("ShortLevels");
    EXPECT_EQ(early.MyCohort(), "ShortLevels");

    GameData::SetCohortOverride("");
    GameData standard;
    standard.UpdateCohort();
    EXPECT_EQ(standard.MyCohort(), "Control_1");
    EXPECT_EQ(SettingsUtils::GetStringFromPrefs("myCohortKey"), "Control_1");
}

}  // namespace

// The sound helpers work on one audio source's mute flag: toggle flips it and reports the new
// flag; enable(true) unmutes and enable(false) mutes, whatever the flag was.
TEST(SettingsUtilsSound, ToggleAndEnableDriveTheSourcesMuteFlag) {
    engine::Engine engine;
    engine::AudioSource& source = engine::CreateObject("Speaker").AddComponent<engine::AudioSource>();
    ASSERT_FALSE(source.mute);
    EXPECT_TRUE(SettingsUtils::ToggleSound(source));
    EXPECT_TRUE(source.mute);
    EXPECT_FALSE(SettingsUtils::ToggleSound(source));
    EXPECT_FALSE(source.mute);
    struct Case {
        bool mutedBefore;
        bool enable;
        bool mutedAfter;
    };
    for (const Case c : {Case{false, false, true}, Case{true, false, true}, Case{true, true, false}, Case{false, true, false}}) {
        source.mute = c.mutedBefore;
        SettingsUtils::EnableSound(source, c.enable);
        EXPECT_EQ(source.mute, c.mutedAfter) << "muted " << c.mutedBefore << ", enable " << c.enable;
    }
}
