// The kit's own saved file, <data folder>/QuilloKitSettings.json (QuilloKitSavedSettings): the text
// reader, and a load followed by the save and load of the next launch.
//
// Contracts: nothing escapes; a file is refused exactly when it is not a JSON object or one of its
// keys has the wrong type or a value the record cannot hold (a refused file gives the defaults);
// whatever was accepted is written so that it reads back as the same record, so a launch never
// turns a good file into a refused one.
#include <cstdint>
#include <string>

#include "engine/platform/Json.h"
#include "fuzz/FuzzEnvironment.h"
#include "game/kit/QuilloKitSavedSettings.h"

namespace {

using QuilloKitSpace::QuilloKitSavedSettings;

// The record's keys, as the file names them.
bool KnownKey(const std::string& key) {
    return QuilloKitSavedSettings{}.ToJson().contains(key);
}

// Whether a JSON value has the type the key needs.
bool TypeFits(const std::string& key, const engine::json& value) {
    if (key == "offlineTime") return value.is_number();
    if (key == "level" || key == "stage") return value.is_number_integer();
    if (key == "trackingPopupShown" || key == "registeredSKAD") return value.is_boolean();
    return value.is_string();
}

void CheckReader(const std::string& text) {
    std::string error;
    const auto record = QuilloKitSavedSettings::FromText(text, &error);
    const auto parsed = engine::ParseJson(text);
    if (!parsed || !parsed->is_object()) {
        FUZZ_REQUIRE(!record);
        FUZZ_REQUIRE(!error.empty());
        return;
    }
    if (!record) {
        // Refused although it is an object: the message names a key of the record that the file has.
        bool named = false;
        for (const auto& item : parsed->items())
            if (KnownKey(item.key()) && error.find("\"" + item.key() + "\"") != std::string::npos)
                named = true;
        FUZZ_REQUIRE(named);
        return;
    }
    for (const auto& item : parsed->items())
        if (KnownKey(item.key())) FUZZ_REQUIRE(TypeFits(item.key(), item.value()));
    const auto takenFromFile = [&](const char* key, const std::string& actual) {
        const auto it = parsed->find(key);
        FUZZ_REQUIRE(actual == (it != parsed->end() ? it->get<std::string>() : std::string()));
    };
    takenFromFile("deviceId", record->deviceId);
    takenFromFile("source", record->source);
    takenFromFile("campaign", record->campaign);
    takenFromFile("sourceAppId", record->sourceAppId);
    if (const auto it = parsed->find("level"); it != parsed->end())
        FUZZ_REQUIRE(record->level == it->get<std::int64_t>());

    // The record as it would be saved reads back unchanged.
    const auto again = QuilloKitSavedSettings::FromText(record->ToJson().dump());
    FUZZ_REQUIRE(again);
    FUZZ_REQUIRE(*record == *again);
}

// Two launches: load what is there and save it; the next launch loads the same record.
void CheckLaunches(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzEnvironment::ClearFolder();
    const auto path = fuzz::FuzzEnvironment::Folder() / "QuilloKitSettings.json";
    fuzz::FuzzEnvironment::WriteBytes(path, data, size);
    const QuilloKitSavedSettings first = QuilloKitSavedSettings::Load(path);
    FUZZ_REQUIRE(first.Save(path));
    const QuilloKitSavedSettings second = QuilloKitSavedSettings::Load(path);
    FUZZ_REQUIRE(first == second);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzEnvironment::Init();
    CheckReader(std::string(reinterpret_cast<const char*>(data), size));
    CheckLaunches(data, size);
    return 0;
}
