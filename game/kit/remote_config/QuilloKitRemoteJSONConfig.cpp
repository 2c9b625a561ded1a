/*
 * Turns JSON text into the kit's configuration records in two stages. The outer form is strict:
 * text that does not parse, or is not an object, yields no record. Inside a configuration document
 * the reading is lenient: Section picks the nested object and Read fills one field of it, so a bad
 * member costs only itself and adds a note to the problems text. The answer to the first request
 * is read in the same way, except that it is useless without an address and is refused when that
 * is missing or empty.
 */
#include "game/kit/remote_config/QuilloKitRemoteJSONConfig.h"

namespace QuilloKitSpace {

namespace {

// Reads one optional member, noting a wrong type in problems (the default stays).
template <class T>
void Read(const engine::json& object, const char* key, T& out, const std::string& where, std::string* problems) {
    // The reader's own message goes into a local string first, so it can be given the where
    // prefix, or dropped when the caller passed no problems. Notes are joined with "; ", and the
    // separator is left out before the first one: two bad fields give "first; second".
    std::string error;
    if (!engine::ReadOptionalField(object, key, out, &error) && problems != nullptr)
        *problems += (problems->empty() ? "" : "; ") + where + error;
}

// The member as an object to read fields from; a missing member reads as empty.
const engine::json& Section(const engine::json& document, const char* key, const std::string& where,
                            std::string* problems) {
    // Static because a reference to it is returned: a local object would be gone by the time the
    // caller reads from it. All missing sections share this one empty object, which is const and
    // so stays empty.
    static const engine::json empty = engine::json::object();
    const auto it = document.find(key);
    if (it == document.end()) return empty;
    // An explicit null also lands here and is noted as a problem, while a missing key is not.
    // Either way the caller gets the empty object, and each field of the section keeps its
    // default.
    if (!it->is_object()) {
        if (problems != nullptr) *problems += (problems->empty() ? "" : "; ") + where + "\"" + key + "\" must be an object";
        return empty;
    }
    // The reference points into document, so it may be used only while document lives. Parse keeps
    // the parsed value in a local until it returns.
    return *it;
}

}  // namespace

// Text in problems is appended to and never cleared here, so a caller that tests it for emptiness
// must pass in an empty string. A returned record therefore does not mean a flawless document:
// error tells why there is no record, problems tells what was passed over in one that exists.
std::optional<QuilloKitRemoteJSONConfig> QuilloKitRemoteJSONConfig::Parse(const std::string& text, std::string* error,
                                                                          std::string* problems) {
    const auto parsed = engine::ParseJson(text, error);
    if (!parsed) return std::nullopt;
    if (!parsed->is_object()) {
        if (error != nullptr) *error = "the document is not a JSON object";
        return std::nullopt;
    }
    const engine::json& doc = *parsed;
    QuilloKitRemoteJSONConfig config;

    if (auto it = doc.find("game_config"); it != doc.end() && it->is_object()) config.game_config = *it;

    // gs is the source in the document and s the target inside config, so each Read writes
    // straight into the result. The sections below follow the same pattern, and a new field needs
    // both a member with a default in the record and a Read line here.
    const auto& gs = Section(doc, "game_settings", "game_settings.", problems);
    auto& s = config.game_settings;
    Read(gs, "facebook_id", s.facebook_id, "game_settings.", problems);
    Read(gs, "facebook_name", s.facebook_name, "game_settings.", problems);
    Read(gs, "facebook_client_token", s.facebook_client_token, "game_settings.", problems);
    Read(gs, "ga_key", s.ga_key, "game_settings.", problems);
    Read(gs, "ga_secret", s.ga_secret, "game_settings.", problems);
    Read(gs, "admob_id", s.admob_id, "game_settings.", problems);
    Read(gs, "adjust_id", s.adjust_id, "game_settings.", problems);
    Read(gs, "adjust_level_end_token", s.adjust_level_end_token, "game_settings.", problems);
    // Without this key the value stays -1, which counts as off, as does the next one.
    Read(gs, "adjust_level_end", s.adjust_level_end, "game_settings.", problems);
    Read(gs, "firebase_level_end", s.firebase_level_end, "game_settings.", problems);
    Read(gs, "notification_level_show", s.notification_level_show, "game_settings.", problems);

    // The defaults differ from switch to switch: a document without this section leaves the
    // rewarded, banner and interstitial switches on, but gdpr_enabled and offline_time_enabled
    // off.
    const auto& in = Section(doc, "internals", "internals.", problems);
    auto& i = config.internals;
    Read(in, "gdpr_enabled", i.gdpr_enabled, "internals.", problems);
    Read(in, "offline_time_enabled", i.offline_time_enabled, "internals.", problems);
    Read(in, "rewarded_enabled", i.rewarded_enabled, "internals.", problems);
    Read(in, "notification_enabled", i.notification_enabled, "internals.", problems);
    Read(in, "firebase_ads_events_enabled", i.firebase_ads_events_enabled, "internals.", problems);
    Read(in, "banner_enabled", i.banner_enabled, "internals.", problems);
    Read(in, "interstitial_enabled", i.interstitial_enabled, "internals.", problems);
    Read(in, "use_banner_version_settings", i.use_banner_version_settings, "internals.", problems);

    // Fields fall back one by one: a section of {"after_start": 10} gives after_start 10, while
    // after_rewarded stays 45 and between_interstitial stays 35.
    const auto& ac = Section(doc, "ad_config", "ad_config.", problems);
    auto& a = config.ad_config;
    Read(ac, "test_ads", a.test_ads, "ad_config.", problems);
    Read(ac, "after_rewarded", a.after_rewarded, "ad_config.", problems);
    Read(ac, "after_start", a.after_start, "ad_config.", problems);
    Read(ac, "after_first_start", a.after_first_start, "ad_config.", problems);
    Read(ac, "between_interstitial", a.between_interstitial, "ad_config.", problems);
    Read(ac, "between_interstitial_array", a.between_interstitial_array, "ad_config.", problems);

    const auto& ai = Section(doc, "ad_internals", "ad_internals.", problems);
    auto& u = config.ad_internals;
    Read(ai, "rewarded_id", u.rewarded_id, "ad_internals.", problems);
    Read(ai, "banner_id", u.banner_id, "ad_internals.", problems);
    Read(ai, "interstitial_id", u.interstitial_id, "ad_internals.", problems);
    // This one is text, unlike the bool of the same name in internals; the two are separate
    // members and neither overwrites the other.
    Read(ai, "banner_enabled", u.banner_enabled, "ad_internals.", problems);

    // A missing key or a null leaves nullopt, meaning no list, whereas an empty array gives a list
    // with no entries. A value of another type is noted and also leaves nullopt.
    if (auto it = doc.find("ads_placements"); it != doc.end()) {
        if (it->is_array()) {
            std::vector<QuilloKitAdsPlacments> list;
            for (const auto& entry : *it) {
                // One bad entry does not spoil the list: [{...}, 5, {...}] gives two placements in
                // their original order and one note.
                if (!entry.is_object()) {
                    // The literal is wrapped in std::string because two char pointers cannot be
                    // added together.
                    if (problems != nullptr) *problems += (problems->empty() ? "" : "; ") + std::string("ads_placements entry is not an object");
                    continue;
                }
                // An entry is kept even when fields are missing or of the wrong type. Its status
                // is then empty, which is not "on", so the placement counts as blocked.
                QuilloKitAdsPlacments p;
                Read(entry, "placement", p.placement, "ads_placements.", problems);
                Read(entry, "status", p.status, "ads_placements.", problems);
                Read(entry, "type", p.type, "ads_placements.", problems);
                list.push_back(std::move(p));
            }
            config.ads_placements = std::move(list);
        } else if (!it->is_null() && problems != nullptr) {
            *problems += (problems->empty() ? "" : "; ") + std::string("\"ads_placements\" must be an array");
        }
    }

    if (auto it = doc.find("localization"); it != doc.end()) {
        // Collected apart from problems so that the whole text gets one "localization: " prefix,
        // and so that the call has a string to write to even when the caller passed none.
        std::string localizationProblems;
        config.localization = LocalizationData::ListFromJson(*it, &localizationProblems);
        if (!localizationProblems.empty() && problems != nullptr)
            *problems += (problems->empty() ? "" : "; ") + std::string("localization: ") + localizationProblems;
    }

    // These members sit at the top level of the document, so their notes carry no section prefix.
    Read(doc, "version", config.version, "", problems);
    Read(doc, "debug", config.debug, "", problems);
    Read(doc, "mediation_debugger", config.mediation_debugger, "", problems);
    // Kept as text here, while the gdpr of RemoteConfigResponse is a bool.
    Read(doc, "gdpr", config.gdpr, "", problems);
    return config;
}

std::optional<RemoteConfigResponse> RemoteConfigResponse::Parse(const std::string& text, std::string* error) {
    const auto parsed = engine::ParseJson(text, error);
    if (!parsed) return std::nullopt;
    if (!parsed->is_object()) {
        if (error != nullptr) *error = "the answer is not a JSON object";
        return std::nullopt;
    }
    RemoteConfigResponse response;
    std::string problem;
    // A wrong-typed switch keeps its default; only the address is essential.
    engine::ReadOptionalField(*parsed, "version", response.version, &problem);
    engine::ReadOptionalField(*parsed, "debug", response.debug, &problem);
    engine::ReadOptionalField(*parsed, "mediation_debugger", response.mediation_debugger, &problem);
    engine::ReadOptionalField(*parsed, "gdpr", response.gdpr, &problem);
    // An address that is present but empty is refused just like a missing one, so a response that
    // is returned has a non-empty url.
    if (!engine::ReadField(*parsed, "url", response.url, &problem) || response.url.empty()) {
        if (error != nullptr) *error = problem.empty() ? "\"url\" is empty" : problem;
        return std::nullopt;
    }
    return response;
}

}  // namespace QuilloKitSpace
