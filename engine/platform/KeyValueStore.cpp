/*
 * Holds string and integer preferences in a map and keeps a JSON copy on disk. The constructor
 * loads the file once, the getters and setters touch only the map, and Flush turns the whole map
 * into text and replaces the file. mutex_ guards values_ in the public methods; Load goes without
 * it because it runs only during construction. Shared keeps one store for the current data folder.
 */
#include "engine/platform/KeyValueStore.h"

#include <ctime>
#include <memory>

#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

namespace engine {

namespace {

// "<file>.corrupt-YYYYMMDD-HHMMSS", with a counter when that name is taken already.
std::filesystem::path CorruptName(const std::filesystem::path& file) {
    // The stamp is in UTC and counts whole seconds, so two corrupt files within one second would
    // share a name. The second then gets "-2", the next "-3".
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = file.string() + ".corrupt-" + stamp;
    std::filesystem::path candidate = base;
    for (int n = 2; Files::Exists(candidate); ++n) candidate = base + "-" + std::to_string(n);
    return candidate;
}

}  // namespace

KeyValueStore::KeyValueStore(std::filesystem::path file) : file_(std::move(file)) {
    Load();
}

KeyValueStore& KeyValueStore::Shared() {
    static std::unique_ptr<KeyValueStore> store;
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    const std::filesystem::path folder = Paths::DataFolder();
    // Without a data folder the store lives in memory only (its flushes fail and are logged).
    const std::filesystem::path file = folder.empty() ? std::filesystem::path() : folder / "prefs.json";
    // A changed data folder destroys the old store along with its unflushed values, so a reference
    // from an earlier call must not be used after that. Calling Shared() afresh each time avoids
    // holding one.
    if (!store || store->FilePath() != file) store = std::make_unique<KeyValueStore>(file);
    return *store;
}

std::string KeyValueStore::GetString(const std::string& key, const std::string& fallback) const {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // get_if gives nullptr when the entry holds an integer, so a value of the wrong kind yields
    // the fallback instead of an exception.
    const auto* text = std::get_if<std::string>(&it->second);
    return text != nullptr ? *text : fallback;
}

int KeyValueStore::GetInt(const std::string& key, int fallback) const {
    std::lock_guard lock(mutex_);
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const auto* number = std::get_if<int>(&it->second);
    return number != nullptr ? *number : fallback;
}

void KeyValueStore::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    values_[key] = value;
}

void KeyValueStore::SetInt(const std::string& key, int value) {
    std::lock_guard lock(mutex_);
    values_[key] = value;
}

bool KeyValueStore::HasKey(const std::string& key) const {
    std::lock_guard lock(mutex_);
    return values_.count(key) != 0;
}

void KeyValueStore::DeleteKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    values_.erase(key);
}

void KeyValueStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    values_.clear();
}

// Builds the text under the lock but writes it after releasing, so getters and setters never wait
// for the disk. Changes made during the write are left for the next Flush.
bool KeyValueStore::Flush(std::string* error) {
    std::string text;
    {
        std::lock_guard lock(mutex_);
        // Starting from an explicit object makes an empty store write "{}" and not "null", which
        // Load would treat as corrupt.
        json document = json::object();
        for (const auto& [key, value] : values_) {
            // Named capture: clang before 16 cannot capture a structured binding.
            std::visit([&document, &name = key](const auto& v) { document[name] = v; }, value);
        }
        // Invalid UTF-8 in a value is written replaced rather than failing the whole flush.
        text = document.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    }
    std::string why;
    if (Files::WriteTextAtomic(file_, text, &why)) return true;
    Log::Error("Cannot save the preferences " + file_.string() + ": " + why);
    if (error != nullptr) *error = why;
    return false;
}

void KeyValueStore::Load() {
    // Flushes a kill interrupted leave their temporary behind; the file itself is whole.
    Files::RemoveStaleTemporaries(file_);
    if (!Files::Exists(file_)) return;
    std::string why;
    const std::optional<std::string> text = Files::ReadText(file_, &why);
    // An unreadable file stays where it is; only content that was read and found unusable is moved
    // aside.
    if (!text) {
        Log::Error("Cannot read the preferences " + file_.string() + ": " + why + "; starting empty");
        return;
    }
    const std::optional<json> document = ParseJson(*text, &why);
    // Valid JSON of another shape, such as an array, is treated as corrupt too. In that case why
    // holds no parse message, hence the separate text in the log line.
    if (!document || !document->is_object()) {
        const std::filesystem::path aside = CorruptName(file_);
        std::string renameError;
        // Moving the file keeps its content from being overwritten by the next Flush. If the
        // rename fails, the store still starts empty.
        const bool moved = Files::Rename(file_, aside, &renameError);
        Log::Error("The preferences file " + file_.string() + " is corrupt (" +
                   (document ? "not a JSON object" : why) + "); " +
                   (moved ? "moved it to " + aside.string() : "could not move it aside: " + renameError) +
                   "; starting empty");
        return;
    }
    for (const auto& [key, value] : document->items()) {
        if (value.is_string()) {
            values_[key] = value.get<std::string>();
            continue;
        }
        int number = 0;
        // ReadField accepts only whole numbers that fit an int: 2147483647 is kept, while
        // 2147483648, 2.5, true and null fall through to the warning. An ignored entry never
        // enters values_, so the next Flush writes the file without it.
        if (ReadField(*document, key, number)) {
            values_[key] = number;
            continue;
        }
        Log::Warning("The preferences file " + file_.string() + " has an unusable value for \"" + key +
                     "\" (neither a string nor a 32-bit integer); ignoring it");
    }
}

}  // namespace engine
