#pragma once
// Persistent strings and integers in one JSON file (the app uses <data folder>/prefs.json).
// Changes live in memory until Flush writes the whole file atomically; values not flushed are lost
// when the store goes away. A corrupt file is logged, set aside and the store starts empty.
#include <filesystem>
#include <map>
#include <mutex>
#include <string>
#include <variant>

namespace engine {

class KeyValueStore {
  public:
    // Opens the store kept in file (loaded now; a missing file is an empty store).
    explicit KeyValueStore(std::filesystem::path file);

    // The application's one store, <data folder>/prefs.json (reopened when the data folder changes).
    // Everything that writes persistent entries shares it, so no writer overwrites another's keys.
    static KeyValueStore& Shared();

    // The string under key, or fallback when the key is missing or holds an integer.
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    // The integer under key, or fallback when the key is missing or holds a string.
    int GetInt(const std::string& key, int fallback = 0) const;
    // Sets key to a string or an integer (replacing a value of the other kind).
    void SetString(const std::string& key, const std::string& value);
    void SetInt(const std::string& key, int value);
    // True when key holds a value of either kind.
    bool HasKey(const std::string& key) const;
    // Removes one key, or every key.
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes every value to the file atomically; false (logged, and in error) when that fails.
    bool Flush(std::string* error = nullptr);

    // The file this store is kept in.
    const std::filesystem::path& FilePath() const { return file_; }

  private:
    void Load();

    std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::map<std::string, std::variant<std::string, int>> values_;
};

}  // namespace engine
