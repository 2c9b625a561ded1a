/*
 * Stores one settings record as JSON text and reads it back. Save builds the text through ToJson
 * and writes it atomically; Load reads the text and gives it to FromText, which accepts a record
 * whole or not at all. The key names in ToJson and FromText have to match, or a saved value is not
 * found again on the next load.
 */
#include "game/kit/QuilloKitSavedSettings.h"

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"

namespace QuilloKitSpace {

engine::ordered_json QuilloKitSavedSettings::ToJson() const {
    engine::ordered_json j;
    j["deviceId"] = deviceId;
    j["source"] = source;
    j["campaign"] = campaign;
    j["creative"] = creative;
    j["tracker"] = tracker;
    j["externalDeviceId"] = externalDeviceId;
    j["sourceAppId"] = sourceAppId;
    j["offlineTime"] = offlineTime;
    j["level"] = level;
    j["stage"] = stage;
    j["trackingPopupShown"] = trackingPopupShown;
    j["registeredSKAD"] = registeredSKAD;
    return j;
}

std::optional<QuilloKitSavedSettings> QuilloKitSavedSettings::FromText(const std::string& text, std::string* error) {
    const auto parsed = engine::ParseJson(text, error);
    if (!parsed) return std::nullopt;
    // Text such as [] or 5 is valid JSON and gets past the parser, but it has no keys to look up.
    // Parsing succeeded, so the reason has to be set here.
    if (!parsed->is_object()) {
        if (error != nullptr) *error = "not a JSON object";
        return std::nullopt;
    }
    QuilloKitSavedSettings s;
    // The && chain stops at the first key that fails, so the error is about that key. Fields read
    // before it sit in the local s, which is dropped on failure, so no half-read record gets out.
    const bool ok = engine::ReadOptionalField(*parsed, "deviceId", s.deviceId, error) &&
                    engine::ReadOptionalField(*parsed, "source", s.source, error) &&
                    engine::ReadOptionalField(*parsed, "campaign", s.campaign, error) &&
                    engine::ReadOptionalField(*parsed, "creative", s.creative, error) &&
                    engine::ReadOptionalField(*parsed, "tracker", s.tracker, error) &&
                    engine::ReadOptionalField(*parsed, "externalDeviceId", s.externalDeviceId, error) &&
                    engine::ReadOptionalField(*parsed, "sourceAppId", s.sourceAppId, error) &&
                    engine::ReadOptionalField(*parsed, "offlineTime", s.offlineTime, error) &&
                    engine::ReadOptionalField(*parsed, "level", s.level, error) &&
                    engine::ReadOptionalField(*parsed, "stage", s.stage, error) &&
                    engine::ReadOptionalField(*parsed, "trackingPopupShown", s.trackingPopupShown, error) &&
                    engine::ReadOptionalField(*parsed, "registeredSKAD", s.registeredSKAD, error);
    if (!ok) return std::nullopt;
    return s;
}

QuilloKitSavedSettings QuilloKitSavedSettings::Load(const std::filesystem::path& path) {
    // Saves a kill interrupted leave their temporary behind; the file itself is whole.
    engine::Files::RemoveStaleTemporaries(path);
    if (!engine::Files::Exists(path)) return {};
    // Shared by both steps below: it ends up holding why the read failed or why FromText refused
    // the text.
    std::string error;
    const auto text = engine::Files::ReadText(path, &error);
    if (text) {
        if (auto record = FromText(*text, &error)) return *record;
    }
    engine::Log::Error("QuilloKit save file was invalid!");
    engine::Log::Info("QuilloKit save file " + path.string() + ": " + error);
    return {};
}

bool QuilloKitSavedSettings::Save(const std::filesystem::path& path) const {
    std::string error;
    // The replace handler turns bytes that are not UTF-8 into U+FFFD; with the JSON library's
    // default handler, dump would throw on them and nothing would be saved.
    if (engine::Files::WriteTextAtomic(path, ToJson().dump(2, ' ', false, engine::ordered_json::error_handler_t::replace), &error)) return true;
    engine::Log::Error("Setting save exception: " + error);
    return false;
}

}  // namespace QuilloKitSpace
