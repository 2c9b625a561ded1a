/*
 * Maps a data key to one JSON file and moves a UserData record between that file and memory. Save
 * and Load both go through DataPath, so they agree on the place. Load sorts each outcome into
 * missing, corrupt or loaded and never alters the file; keeping a damaged one is left to SetAside
 * and CopyAside, which take a path instead of a key. Single values bypass the record and go to the
 * shared key-value store.
 */
#include "game/data/SettingsUtils.h"

#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

namespace fs = std::filesystem;

fs::path SettingsUtils::DataPath(const std::string& dataKey) {
    const fs::path folder = engine::Paths::DataFolder();
    // Without this check the result would be the relative path "data/<key>.json", which points
    // into the working directory.
    if (folder.empty()) return {};
    return folder / "data" / (dataKey + ".json");
}

bool SettingsUtils::Save(const std::string& dataKey, const UserData& record, std::string* error) {
    const fs::path path = DataPath(dataKey);
    if (path.empty()) {
        if (error != nullptr) *error = "no persistent data folder";
        return false;
    }
    return engine::Files::WriteTextAtomic(path, record.ToJsonText(), error);
}

SettingsUtils::LoadResult SettingsUtils::Load(const std::string& dataKey) {
    LoadResult result;
    const fs::path path = DataPath(dataKey);
    // A missing data folder is reported like a missing file, through the default status Missing.
    if (path.empty() || !engine::Files::Exists(path)) return result;

    std::string error;
    const auto text = engine::Files::ReadText(path, &error);
    if (!text) {
        result.status = LoadResult::Status::Corrupt;
        result.message = error.empty() ? "the file cannot be read" : error;
        return result;
    }
    const auto parsed = engine::ParseJson<engine::ordered_json>(*text, &error);
    if (!parsed) {
        result.status = LoadResult::Status::Corrupt;
        result.message = error;
        return result;
    }
    // Text such as [] or 3 is valid JSON but has no named members for FromJson to read.
    if (!parsed->is_object()) {
        result.status = LoadResult::Status::Corrupt;
        result.message = "the file does not hold a JSON object";
        return result;
    }
    result.status = LoadResult::Status::Loaded;
    UserData::ReadReport report;
    // A bad member does not make the file corrupt: the status stays Loaded and the report carries
    // the details.
    result.record = UserData::FromJson(*parsed, report);
    result.warnings = std::move(report.warnings);
    result.faultyMembers = std::move(report.faultyMembers);
    result.versionRead = report.versionRead;
    // Taken from the parsed file, not from the record, so names unknown to UserData are listed
    // too.
    for (const auto& member : parsed->items()) result.members.push_back(member.key());
    return result;
}

fs::path SettingsUtils::SetAside(const fs::path& file, std::string* error) {
    for (int n = 1; n < 10000; ++n) {
        fs::path target = file;
        // The suffix follows the full name: with "a.json.corrupt-1" present, "a.json" becomes
        // "a.json.corrupt-2".
        target += ".corrupt-" + std::to_string(n);
        if (engine::Files::Exists(target)) continue;
        if (engine::Files::Rename(file, target, error)) return target;
        // A failed rename ends the search, since a higher number would not cure the cause; error
        // holds the reason from Rename.
        return {};
    }
    if (error != nullptr) *error = "no free name to set the file aside";
    return {};
}

fs::path SettingsUtils::CopyAside(const fs::path& file, std::string* error) {
    // Read once before looking for a name, so an unreadable file leaves no empty copy behind.
    const auto text = engine::Files::ReadText(file, error);
    if (!text) return {};
    for (int n = 1; n < 10000; ++n) {
        fs::path target = file;
        target += ".corrupt-" + std::to_string(n);
        if (engine::Files::Exists(target)) continue;
        if (engine::Files::WriteTextAtomic(target, *text, error)) return target;
        return {};
    }
    if (error != nullptr) *error = "no free name to keep a copy of the file";
    return {};
}

engine::KeyValueStore& SettingsUtils::Prefs() { return engine::KeyValueStore::Shared(); }

void SettingsUtils::SaveToPref(const std::string& key, const std::string& value) {
    // SetString and Flush belong together: the entry should reach the disk before the call
    // returns.
    Prefs().SetString(key, value);
    Prefs().Flush();
}

void SettingsUtils::SaveToPref(const std::string& key, int value) {
    Prefs().SetInt(key, value);
    Prefs().Flush();
}

std::string SettingsUtils::GetStringFromPrefs(const std::string& key) { return Prefs().GetString(key, ""); }

// A stored 0 and a missing entry look the same here; use Prefs directly where the difference
// matters.
int SettingsUtils::GetIntFromPrefs(const std::string& key) { return Prefs().GetInt(key, 0); }

bool SettingsUtils::ToggleSound(engine::AudioSource& source) {
    source.mute = !source.mute;
    return source.mute;
}

void SettingsUtils::EnableSound(engine::AudioSource& source, bool enable) { source.mute = !enable; }
