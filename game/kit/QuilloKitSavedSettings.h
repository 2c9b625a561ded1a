#pragma once
// The kit's settings file "QuilloKitSettings.json" in the data folder: one flat JSON object with
// its keys in a fixed order.
#include <filesystem>
#include <optional>
#include <string>

#include "engine/platform/Json.h"

namespace QuilloKitSpace {

struct QuilloKitSavedSettings {
    std::string deviceId;
    std::string source;
    std::string campaign;
    std::string creative;
    std::string tracker;
    std::string externalDeviceId;
    std::string sourceAppId;
    float offlineTime = 0.0f;  // unreported offline seconds
    int level = 0;             // level of the last LevelStart
    int stage = 0;             // stage of the last StageStart
    bool trackingPopupShown = false;
    bool registeredSKAD = false;

    bool operator==(const QuilloKitSavedSettings&) const = default;
    // The record as written to the file, keys in order.
    engine::ordered_json ToJson() const;
    // The record in text; nullopt (and *error) when it is not a JSON object or a key has the wrong type.
    static std::optional<QuilloKitSavedSettings> FromText(const std::string& text, std::string* error = nullptr);

    // Loads the file: a missing file keeps the defaults silently, a broken one logs
    // "QuilloKit save file was invalid!" and keeps the defaults.
    static QuilloKitSavedSettings Load(const std::filesystem::path& path);
    // Writes the whole file; a failure logs "Setting save exception: " + why and returns false.
    bool Save(const std::filesystem::path& path) const;
};

}  // namespace QuilloKitSpace
