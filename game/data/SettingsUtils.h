#pragma once
// Reading and writing the saved record and the persistent key-value entries. Nothing here throws:
// failures come back as results and messages for the caller to log.
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/KeyValueStore.h"

namespace engine {
class AudioSource;
}
#include "game/data/UserData.h"

class SettingsUtils {
public:
    // <data folder>/data/<dataKey>.json; empty when there is no data folder.
    static std::filesystem::path DataPath(const std::string& dataKey);

    // Writes the whole record, replacing the old file atomically (a crash leaves the old or the new
    // file). Creates the folder when missing. False, with a message, when it cannot be written.
    static bool Save(const std::string& dataKey, const UserData& record, std::string* error = nullptr);

    struct LoadResult {
        enum class Status {
            Missing,  // no file: a new player
            Loaded,   // record holds the file's values (warnings name members that were ignored)
            Corrupt,  // the file exists but could not be read or is not a JSON object
        };
        Status status = Status::Missing;
        UserData record;
        std::string message;                // why a file is corrupt
        std::vector<std::string> warnings;  // members that kept their new-player value
        std::vector<std::string> members;        // names of the members the file holds, in file order
        std::vector<std::string> faultyMembers;  // members not taken as written (see UserData::ReadReport)
        bool versionRead = false;                // dataVersion held a whole number
    };
    // Reads the record of dataKey.
    static LoadResult Load(const std::string& dataKey);

    // Moves a damaged file aside to "<file>.corrupt-<n>" (first free n from 1) so nothing is lost;
    // returns the new path, or empty (with a message) when it could not be moved.
    static std::filesystem::path SetAside(const std::filesystem::path& file, std::string* error = nullptr);
    // Like SetAside, but leaves the file in place and writes the copy: for a file that is still
    // read, so a kill before the next save cannot leave the player without a record.
    static std::filesystem::path CopyAside(const std::filesystem::path& file, std::string* error = nullptr);

    // --- Persistent key-value entries (<data folder>/prefs.json), flushed at once ---
    static void SaveToPref(const std::string& key, const std::string& value);
    static void SaveToPref(const std::string& key, int value);
    // The entry, or "" / 0 when missing.
    static std::string GetStringFromPrefs(const std::string& key);
    static int GetIntFromPrefs(const std::string& key);
    // The store behind these helpers, opened for the current data folder (reopened when it changes).
    static engine::KeyValueStore& Prefs();

    // --- Sound switches of one audio source ---
    // Inverts the source's mute flag; returns the new flag.
    static bool ToggleSound(engine::AudioSource& source);
    // Sound on (enable true) unmutes the source, off mutes it.
    static void EnableSound(engine::AudioSource& source, bool enable);
};
