// The key-value store's file, <data folder>/prefs.json (engine::KeyValueStore): the load of a fresh
// store, then a flush and the load of the next launch.
//
// Contracts: nothing escapes; a file that is not a JSON object is set aside byte for byte (never
// deleted) and the store starts empty; otherwise every string member and every 32-bit integer
// member is kept with its value and kind, and only members of neither kind are dropped; a flush
// writes what the store holds and the next launch reads back the same entries.
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/Json.h"
#include "engine/platform/KeyValueStore.h"
#include "fuzz/FuzzEnvironment.h"

namespace {

using engine::json;

bool IsInt32(const json& value) {
    if (!value.is_number_integer()) return false;
    if (value.is_number_unsigned())
        return value.get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    const auto n = value.get<std::int64_t>();
    return n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max();
}

// Every entry of the store against the members of the object it was loaded from.
void CheckEntries(const engine::KeyValueStore& store, const json& object) {
    const std::string missingText = "\x02no such text";
    const int missingNumber = -424242;
    for (const auto& [key, value] : object.items()) {
        if (value.is_string()) {
            FUZZ_REQUIRE(store.HasKey(key));
            FUZZ_REQUIRE(store.GetString(key, missingText) == value.get<std::string>());
            FUZZ_REQUIRE(store.GetInt(key, missingNumber) == missingNumber);
        } else if (IsInt32(value)) {
            FUZZ_REQUIRE(store.HasKey(key));
            FUZZ_REQUIRE(store.GetInt(key, missingNumber) == value.get<int>());
            FUZZ_REQUIRE(store.GetString(key, missingText) == missingText);
        } else {
            FUZZ_REQUIRE(!store.HasKey(key));
        }
    }
}

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) files.push_back(entry.path());
    return files;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzEnvironment::Init();
    fuzz::FuzzEnvironment::ClearFolder();
    const auto folder = fuzz::FuzzEnvironment::Folder();
    const auto file = folder / "prefs.json";
    fuzz::FuzzEnvironment::WriteBytes(file, data, size);
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto parsed = engine::ParseJson(bytes);

    engine::KeyValueStore store(file);
    if (!parsed || !parsed->is_object()) {
        // Set aside, whole: the only file left is the corrupt copy, holding the input exactly.
        const auto files = FilesIn(folder);
        FUZZ_REQUIRE(files.size() == 1);
        FUZZ_REQUIRE(files[0].filename().string().rfind("prefs.json.corrupt-", 0) == 0);
        const auto kept = engine::Files::ReadText(files[0]);
        FUZZ_REQUIRE(kept && *kept == bytes);
        FUZZ_REQUIRE(!engine::Files::Exists(file));
        FUZZ_REQUIRE(!store.HasKey("") && store.GetInt("", 5) == 5);
        return 0;
    }
    FUZZ_REQUIRE(engine::Files::ReadText(file).value_or("") == bytes);  // a readable file is left alone
    CheckEntries(store, *parsed);

    // The next launch sees what this one flushed.
    FUZZ_REQUIRE(store.Flush());
    const engine::KeyValueStore next(file);
    CheckEntries(next, *parsed);
    FUZZ_REQUIRE(FilesIn(folder).size() == 1);
    return 0;
}
