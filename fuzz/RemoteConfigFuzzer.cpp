// The remote configuration: the document parser (QuilloKitRemoteJSONConfig::Parse), applying a
// document over one in force (ApplyDocument), the launch's stored-then-embedded choice
// (LoadLocalGameConfig) and the first request's answer (RemoteConfigResponse::Parse).
//
// Contracts: nothing escapes; only a JSON object is a document; every member is taken when it has
// its type and keeps its default otherwise (named in the problems text); a refused document leaves
// the configuration in force untouched; a stored document that is not valid falls back to the
// embedded one; the text table holds a row for every record code; an answer is accepted only with a
// non-empty url string, taken as written.
#include <cctype>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "fuzz/FuzzEnvironment.h"
#include "game/kit/QuilloKitConfig.h"
#include "game/kit/localization/QuilloKitLocalization.h"
#include "game/kit/remote_config/QuilloKitRemoteConfig.h"

namespace {

using namespace QuilloKitSpace;
using engine::json;

// Part of the document name in CheckLaunch; the files written there and the load must use the same
// value, or the load would look for another name.
const char* const kVersion = "1.0.0";

// A valid document unlike the defaults in every section: the one in force before the input, and
// the embedded one of the launch check.
const char* const kInForce = R"({
  "game_settings": {"facebook_id": "fb-1", "adjust_level_end": 7, "notification_level_show": 3},
  "internals": {"gdpr_enabled": true, "rewarded_enabled": false},
  "ad_config": {"test_ads": true, "after_start": 12, "between_interstitial_array": [20, 40]},
  "ad_internals": {"banner_id": "banner-1"},
  "ads_placements": [{"placement": "rew_one_last_chance", "status": "off", "type": "rewarded"}],
  "localization": [{"code": "play", "en": "Play", "de": "Spielen"}],
  "version": "in-force", "debug": true, "mediation_debugger": false, "gdpr": "TRUE"
})";

// Everything a document sets, as one JSON value: equal snapshots mean equal configurations.
json Describe(const QuilloKitGameSettings& s, const QuilloKitGameInternals& i, const QuilloKitAdsConfig& a,
              const QuilloKitAdsInternals& u,
              const std::optional<std::vector<QuilloKitAdsPlacments>>& placements) {
    json out;
    // Values are compared by position, so each array needs a fixed order; a member left out of
    // these lists could differ without any snapshot showing it.
    out["game_settings"] = json::array({s.facebook_id, s.facebook_name, s.facebook_client_token, s.ga_key,
                                        s.ga_secret, s.admob_id, s.adjust_id, s.adjust_level_end_token,
                                        s.adjust_level_end, s.firebase_level_end, s.notification_level_show});
    out["internals"] = json::array({i.gdpr_enabled, i.offline_time_enabled, i.rewarded_enabled,
                                    i.notification_enabled, i.firebase_ads_events_enabled, i.banner_enabled,
                                    i.interstitial_enabled, i.use_banner_version_settings});
    out["ad_config"] = json::array({a.test_ads, a.after_rewarded, a.after_start, a.after_first_start,
                                    a.between_interstitial, a.between_interstitial_array});
    out["ad_internals"] = json::array({u.rewarded_id, u.banner_id, u.interstitial_id, u.banner_enabled});
    // An absent list adds no key while an empty one adds [], so the two states give different
    // snapshots.
    if (placements) {
        json list = json::array();
        for (const auto& p : *placements) list.push_back(json::array({p.placement, p.status, p.type}));
        out["ads_placements"] = list;
    }
    return out;
}

// Adds what only the parsed document holds: the free-form game_config, the localization records in
// file order with duplicates kept, and the top-level values.
json Describe(const QuilloKitRemoteJSONConfig& c) {
    json out = Describe(c.game_settings, c.internals, c.ad_config, c.ad_internals, c.ads_placements);
    out["game_config"] = c.game_config;
    json table = json::array();
    for (const auto& row : c.localization) {
        json cells = json::array({row.code});
        for (const char* column : LocalizationData::ColumnNames()) cells.push_back(*row.Column(column));
        table.push_back(cells);
    }
    out["localization"] = table;
    out["top"] = json::array({c.version, c.debug, c.mediation_debugger, c.gdpr});
    return out;
}

// The configuration in force, as the other kit parts read it.
json DescribeInForce() {
    using R = QuilloKitRemoteConfig;
    // The sections in force are held apart from the document they came from, so both are captured:
    // a section changed without its document, or the reverse, alters the snapshot.
    json out = Describe(R::gameSettings, R::gameInternalSettings, R::adsConfig, R::adsInternalSettings,
                        R::adsPlacmentSettings);
    out["document"] = Describe(R::remoteJsonConfig);
    json table = json::object();
    for (const auto& [code, texts] : QuilloKitLocalization::localizationTexts) {
        json row = json::object();
        // JSON object keys are strings, so the language's enum number becomes the key, giving one
        // cell per language under each code.
        for (const auto& [language, text] : texts) row[std::to_string(static_cast<int>(language))] = text;
        table[code] = row;
    }
    out["table"] = table;
    // These switches are separate from the debug, mediation_debugger and gdpr members of the
    // document, which are already captured under "document".
    out["switches"] = json::array({R::debug, R::mediation_debugger, R::gdpr});
    return out;
}

// Both classes keep static state that outlives an input, and applying a document also fills the
// localization table. Resetting just one would let an earlier input influence the next comparison.
void ResetKit() {
    QuilloKitRemoteConfig::Reset();
    QuilloKitLocalization::Reset();
}

// ----- member by member -----

// The document's section, or nothing when it is missing or not an object.
const json* SectionOf(const json& doc, const char* section) {
    // A null section stands for the top level of the document, which lets version, debug and the
    // like go through the same member check.
    if (section == nullptr) return &doc;
    const auto it = doc.find(section);
    // The pointer refers into doc and is valid only while doc lives unchanged. A section of the
    // wrong type, such as "internals": 5, is treated like a missing one, so its members are
    // expected to keep their defaults.
    return it != doc.end() && it->is_object() ? &*it : nullptr;
}

// In these overloads the pointer only selects the C++ type to test against; it is never
// dereferenced, so a null pointer of the right type works too.
bool Fits(const json& v, const bool*) {
    return v.is_boolean();
}
bool Fits(const json& v, const std::string*) {
    return v.is_string();
}
bool Fits(const json& v, const int*) {
    if (!v.is_number_integer()) return false;
    // Unsigned values are compared before any signed read, because 18446744073709551615 read as
    // int64 would wrap to -1 and seem to fit. With a 32-bit int, 2147483647 fits and 2147483648
    // does not; 3.0 was already turned down as a floating-point number.
    if (v.is_number_unsigned())
        return v.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    const auto n = v.get<std::int64_t>();
    return n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
}
// A list fits as a whole or not at all: [20, 40] and [] fit, while [20, "x"] does not, so the
// default list is expected rather than the one good entry.
bool Fits(const json& v, const std::vector<int>*) {
    if (!v.is_array()) return false;
    for (const auto& entry : v)
        if (!Fits(entry, static_cast<const int*>(nullptr))) return false;
    return true;
}

// Checks one member: the document's value when it fits the type, else the default; a member that
// is there but does not fit must be named in the problems text.
class MemberCheck {
  public:
    // Both arguments are held by reference, so the document and the problems text must outlive the
    // checker.
    MemberCheck(const json& doc, const std::string& problems) : doc_(doc), problems_(problems) {}

    // T is deduced from both actual and fallback, so they must have the same type, and that type
    // picks the Fits overload. For example, "adjust_level_end": 7 must give 7, while
    // "adjust_level_end": "7" must give the default and a mention in the problems text.
    template <class T>
    void operator()(const char* section, const char* key, const T& actual, const T& fallback) {
        const json* object = SectionOf(doc_, section);
        const bool present = object != nullptr && object->contains(key);
        if (present && Fits(object->at(key), &actual)) {
            FUZZ_REQUIRE(actual == object->at(key).template get<T>());
            return;
        }
        FUZZ_REQUIRE(actual == fallback);
        // The quotes are part of the search, so a message about "mediation_debugger" does not
        // count as one about "debug".
        if (present) FUZZ_REQUIRE(problems_.find(std::string("\"") + key + "\"") != std::string::npos);
    }

  private:
    const json& doc_;
    const std::string& problems_;
};

void CheckMembers(const json& doc, const QuilloKitRemoteJSONConfig& c, const std::string& problems) {
    // Taking the defaults from a fresh object keeps this check in step when a default value
    // changes.
    const QuilloKitRemoteJSONConfig d;  // the defaults
    MemberCheck check(doc, problems);
    const auto& s = c.game_settings;
    check("game_settings", "facebook_id", s.facebook_id, d.game_settings.facebook_id);
    check("game_settings", "ga_secret", s.ga_secret, d.game_settings.ga_secret);
    check("game_settings", "adjust_level_end_token", s.adjust_level_end_token,
          d.game_settings.adjust_level_end_token);
    check("game_settings", "adjust_level_end", s.adjust_level_end, d.game_settings.adjust_level_end);
    check("game_settings", "firebase_level_end", s.firebase_level_end, d.game_settings.firebase_level_end);
    check("game_settings", "notification_level_show", s.notification_level_show,
          d.game_settings.notification_level_show);
    const auto& i = c.internals;
    check("internals", "gdpr_enabled", i.gdpr_enabled, d.internals.gdpr_enabled);
    check("internals", "rewarded_enabled", i.rewarded_enabled, d.internals.rewarded_enabled);
    check("internals", "interstitial_enabled", i.interstitial_enabled, d.internals.interstitial_enabled);
    check("internals", "use_banner_version_settings", i.use_banner_version_settings,
          d.internals.use_banner_version_settings);
    const auto& a = c.ad_config;
    check("ad_config", "test_ads", a.test_ads, d.ad_config.test_ads);
    check("ad_config", "after_rewarded", a.after_rewarded, d.ad_config.after_rewarded);
    check("ad_config", "after_start", a.after_start, d.ad_config.after_start);
    check("ad_config", "between_interstitial", a.between_interstitial, d.ad_config.between_interstitial);
    check("ad_config", "between_interstitial_array", a.between_interstitial_array,
          d.ad_config.between_interstitial_array);
    check("ad_internals", "rewarded_id", c.ad_internals.rewarded_id, d.ad_internals.rewarded_id);
    check("ad_internals", "banner_enabled", c.ad_internals.banner_enabled, d.ad_internals.banner_enabled);
    check(nullptr, "version", c.version, d.version);
    check(nullptr, "debug", c.debug, d.debug);
    check(nullptr, "mediation_debugger", c.mediation_debugger, d.mediation_debugger);
    check(nullptr, "gdpr", c.gdpr, d.gdpr);

    // Lists: placements keep one entry per object of an array; the table one row per object.
    if (const auto it = doc.find("ads_placements"); it != doc.end() && it->is_array()) {
        // An array gives a list even when none of its entries is an object: [1, 2] must yield a
        // present list of size 0, not an absent one.
        FUZZ_REQUIRE(c.ads_placements);
        std::size_t objects = 0;
        // Entries of other types are skipped, so [{}, 3, {}] must produce two placements.
        for (const auto& entry : *it) objects += entry.is_object() ? 1 : 0;
        FUZZ_REQUIRE(c.ads_placements->size() == objects);
    } else {
        // A missing or mistyped list stays absent, which is distinct from an empty list.
        FUZZ_REQUIRE(!c.ads_placements);
    }
    if (const auto it = doc.find("localization"); it != doc.end() && it->is_array()) {
        std::size_t objects = 0;
        for (const auto& entry : *it) objects += entry.is_object() ? 1 : 0;
        // Records are counted before codes are merged: two objects with the same code are two
        // records here, although the text table built from them has one row.
        FUZZ_REQUIRE(c.localization.size() == objects);
    } else {
        FUZZ_REQUIRE(c.localization.empty());
    }
    // game_config has no fixed members, so the whole object must come through unchanged; anything
    // else leaves an empty object rather than null.
    if (const auto it = doc.find("game_config"); it != doc.end() && it->is_object())
        FUZZ_REQUIRE(c.game_config == *it);
    else
        FUZZ_REQUIRE(c.game_config == json::object());
}

// ----- the checks -----

void CheckParse(const std::string& text) {
    std::string error, problems;
    const auto config = QuilloKitRemoteJSONConfig::Parse(text, &error, &problems);
    const auto doc = engine::ParseJson(text);
    // Being an object is the sole condition for acceptance. Members of the wrong type cost only
    // their own value, not the document.
    FUZZ_REQUIRE(config.has_value() == (doc && doc->is_object()));
    if (!config) {
        FUZZ_REQUIRE(!error.empty());
        return;
    }
    // Acceptance was just shown to imply a parsed object, so doc can be dereferenced here.
    CheckMembers(*doc, *config, problems);
}

// A refused document changes nothing; an accepted one is in force exactly as parsed.
void CheckApply(const std::string& text) {
    ResetKit();
    std::string error;
    // The starting document must be accepted, since the refusal check needs a state that differs
    // from the defaults: falling back to the defaults would then show up as a change.
    FUZZ_REQUIRE(QuilloKitRemoteConfig::ApplyDocument(kInForce, &error));
    const json before = DescribeInForce();

    // Parsing separately gives both the expected verdict and the expected contents for the call
    // that follows.
    const auto parsed = QuilloKitRemoteJSONConfig::Parse(text, nullptr);
    const bool applied = QuilloKitRemoteConfig::ApplyDocument(text, &error);
    FUZZ_REQUIRE(applied == parsed.has_value());
    if (!applied) {
        FUZZ_REQUIRE(DescribeInForce() == before);
        return;
    }
    using R = QuilloKitRemoteConfig;
    // The stored document and the sections split out of it are compared on their own, so neither
    // can lag behind the other.
    FUZZ_REQUIRE(Describe(R::remoteJsonConfig) == Describe(*parsed));
    FUZZ_REQUIRE(Describe(R::gameSettings, R::gameInternalSettings, R::adsConfig, R::adsInternalSettings,
                          R::adsPlacmentSettings) == Describe(parsed->game_settings, parsed->internals,
                                                              parsed->ad_config, parsed->ad_internals,
                                                              parsed->ads_placements));
    // The table: one row per distinct code, every supported language answered.
    std::vector<std::string> codes;
    for (const auto& row : parsed->localization) codes.push_back(row.code);
    for (const std::string& code : codes) {
        FUZZ_REQUIRE(!QuilloKitLocalization::NoLocalizationKey(code));
        // Called for its effect on keyNotFound; the text itself is not needed. A code that occurs
        // twice is simply looked up again.
        QuilloKitLocalization::GetLocalizedText(code, "1", "2");
        FUZZ_REQUIRE(!QuilloKitLocalization::keyNotFound);
    }
    // A language whose column is blank still needs a cell, so the row size must equal the number
    // of supported languages.
    for (const auto& [code, texts] : QuilloKitLocalization::localizationTexts)
        FUZZ_REQUIRE(texts.size() == QuilloKitLocalization::supportedLanguages.size());
}

// The launch: the stored document when it is valid, else the embedded one.
void CheckLaunch(const std::uint8_t* data, std::size_t size) {
    ResetKit();
    fuzz::FuzzEnvironment::ClearFolder();
    const auto folder = fuzz::FuzzEnvironment::Folder();
    const std::string name = QuilloKitRemoteConfig::DocumentName(QuilloKitConfig::kDefaultGameId, kVersion);
    // The input takes the stored document's place directly in the data folder, which Init has
    // pointed at this same folder. The embedded copy gets the same name one level down, so the two
    // cannot overwrite each other.
    fuzz::FuzzEnvironment::WriteBytes(folder / name, data, size);
    const std::string embedded = kInForce;
    fuzz::FuzzEnvironment::WriteBytes(
        folder / "embedded" / name, reinterpret_cast<const std::uint8_t*>(embedded.data()), embedded.size());
    QuilloKitRemoteConfig::embeddedRoots = {folder / "embedded"};

    QuilloKitRemoteConfig::LoadLocalGameConfig(QuilloKitConfig::kDefaultGameId, kVersion);
    // The snapshot has to be taken before the reset below clears the state it describes.
    const json loaded = DescribeInForce();

    const std::string stored(reinterpret_cast<const char*>(data), size);
    // An empty stored file counts as not valid, so the embedded document is expected for it.
    const bool storedValid = !stored.empty() && QuilloKitRemoteJSONConfig::Parse(stored, nullptr).has_value();
    ResetKit();
    std::string error;
    // Builds the expected state a second way: reset, apply whichever document should have been
    // chosen, then set the switches by hand. The launch must end in exactly this state.
    FUZZ_REQUIRE(QuilloKitRemoteConfig::ApplyDocument(storedValid ? stored : embedded, &error));
    const auto& doc = QuilloKitRemoteConfig::remoteJsonConfig;
    QuilloKitRemoteConfig::debug = doc.debug;
    QuilloKitRemoteConfig::mediation_debugger = doc.mediation_debugger;
    // In the document gdpr is text, while the switch is a boolean. Case is ignored, so the "TRUE"
    // of kInForce becomes "true" and turns the switch on; other text such as "1" leaves it off.
    std::string gdpr = doc.gdpr;
    // tolower is undefined for negative values other than EOF, so bytes above 127 must go through
    // unsigned char first.
    for (char& c : gdpr) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    QuilloKitRemoteConfig::gdpr = gdpr == "true";
    FUZZ_REQUIRE(loaded == DescribeInForce());
}

void CheckAnswer(const std::string& text) {
    std::string error;
    const auto answer = RemoteConfigResponse::Parse(text, &error);
    const auto doc = engine::ParseJson(text);
    // The order of these tests matters: at throws when the key is missing and get throws on a
    // value that is not a string, so each test guards the next.
    const bool usable = doc && doc->is_object() && doc->contains("url") && doc->at("url").is_string() &&
                        !doc->at("url").get<std::string>().empty();
    FUZZ_REQUIRE(answer.has_value() == usable);
    if (!answer) {
        FUZZ_REQUIRE(!error.empty());
        return;
    }
    FUZZ_REQUIRE(answer->url == doc->at("url").get<std::string>());
    // The flags are optional and cannot cause a refusal. Only a JSON true sets one; "true", 1 or a
    // missing member reads as false, unlike the document's gdpr, which is text.
    for (const auto& [key, flag] : {std::pair<const char*, bool>{"debug", answer->debug},
                                    {"mediation_debugger", answer->mediation_debugger},
                                    {"gdpr", answer->gdpr}}) {
        const auto it = doc->find(key);
        FUZZ_REQUIRE(flag == (it != doc->end() && it->is_boolean() && it->get<bool>()));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Init has to come first because it sets the data folder that CheckLaunch relies on.
    // CheckApply and CheckLaunch reset the kit themselves, so state left by one check or by an
    // earlier input does not reach them.
    fuzz::FuzzEnvironment::Init();
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckParse(text);
    CheckApply(text);
    CheckLaunch(data, size);
    CheckAnswer(text);
    return 0;
}
