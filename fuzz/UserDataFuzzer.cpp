// The saved progress, <data folder>/data/USER_DATA.json: the record reader on its own and the whole
// launch path (GameData::LoadUserData: read, upgrade by version, set a damaged file aside, save).
//
// Contracts: nothing escapes the loader; the lock table keeps its fixed length; a record re-serializes
// to JSON that reads back to the same record without a warning; after a launch the file on disk holds
// exactly the live record at the current version; a damaged file is kept byte for byte beside it.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "fuzz/FuzzEnvironment.h"
#include "game/data/GameData.h"
#include "game/data/SettingsUtils.h"
#include "game/data/UserData.h"

namespace {

// The record reader alone: any parsed object gives a record that survives a write and a read.
void CheckRecordRoundTrip(const std::string& text) {
    const auto parsed = engine::ParseJson<engine::ordered_json>(text);
    if (!parsed || !parsed->is_object()) return;
    std::vector<std::string> warnings;
    const UserData record = UserData::FromJson(*parsed, &warnings);
    FUZZ_REQUIRE(record.skinsLockState.size() == static_cast<std::size_t>(UserData::kSkinsLockStateSize));

    const auto reread = engine::ParseJson<engine::ordered_json>(record.ToJson().dump());
    FUZZ_REQUIRE(reread && reread->is_object());
    std::vector<std::string> rereadWarnings;
    const UserData again = UserData::FromJson(*reread, &rereadWarnings);
    FUZZ_REQUIRE(rereadWarnings.empty());
    FUZZ_REQUIRE(record == again);
}

// The launch: whatever the file holds, the game ends up with a whole record saved at the current version.
void CheckLaunch(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzEnvironment::ClearFolder();
    const auto path = SettingsUtils::DataPath(UserData::USER_DATA_KEY);
    fuzz::FuzzEnvironment::WriteBytes(path, data, size);
    const auto before = SettingsUtils::Load(UserData::USER_DATA_KEY);

    GameData game;
    game.LoadUserData();
    const UserData& live = game.userData;
    FUZZ_REQUIRE(live.skinsLockState.size() == static_cast<std::size_t>(UserData::kSkinsLockStateSize));
    FUZZ_REQUIRE(live.dataVersion == GameData::USER_DATA_VERSION);
    if (before.status == SettingsUtils::LoadResult::Status::Loaded && before.record.dataVersion >= 5)
        FUZZ_REQUIRE(live.skinsLockState[0]);

    const auto after = SettingsUtils::Load(UserData::USER_DATA_KEY);
    FUZZ_REQUIRE(after.status == SettingsUtils::LoadResult::Status::Loaded);
    FUZZ_REQUIRE(after.warnings.empty());
    FUZZ_REQUIRE(after.record == live);

    if (before.status == SettingsUtils::LoadResult::Status::Corrupt) {
        auto aside = path;
        aside += ".corrupt-1";
        const auto kept = engine::Files::ReadText(aside);
        FUZZ_REQUIRE(kept && *kept == std::string(reinterpret_cast<const char*>(data), size));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzEnvironment::Init();
    CheckRecordRoundTrip(std::string(reinterpret_cast<const char*>(data), size));
    CheckLaunch(data, size);
    return 0;
}
