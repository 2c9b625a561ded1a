// The kit's attribution and server-clock answers: the body of "/info" (QuilloKitServerTime), the
// install-referrer text of an attribution record (FbInstallReferrerData, QuilloKitAttribution's
// mapping) and the "conversion_data" payload built from a record carrying the input.
//
// Contracts: nothing escapes; an "/info" body is accepted exactly when it is a JSON object whose
// ts_int is absent (-1) or a whole number an int holds (that number); a referrer is accepted
// exactly when it is a JSON object whose three keys are absent or strings, and then gives the
// source (its platform, "unknown" as "fb_unknown"), campaign and creative, while a refused one
// leaves the record's own fields; the payload is always valid JSON with its 13 keys in order and
// the input's text carried (bytes that are not UTF-8 replaced).
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/platform/Json.h"
#include "fuzz/FuzzEnvironment.h"
#include "game/kit/attribution/AttributionRawData.h"
#include "game/kit/attribution/FbInstallReferrerData.h"
#include "game/kit/attribution/QuilloKitAttribution.h"
#include "game/kit/attribution/QuilloKitServerTime.h"

namespace {

using namespace QuilloKitSpace;

void CheckServerTime(const std::string& text) {
    std::string error;
    const auto answer = QuilloKitServerTime::Parse(text, &error);
    const auto parsed = engine::ParseJson(text);
    if (!parsed || !parsed->is_object()) {
        FUZZ_REQUIRE(!answer);
        FUZZ_REQUIRE(!error.empty());
        return;
    }
    const auto it = parsed->find("ts_int");
    if (it == parsed->end()) {
        FUZZ_REQUIRE(answer && answer->ts_int == -1);
        return;
    }
    bool fits = false;
    if (it->is_number_unsigned()) {
        fits = it->get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max());
    } else if (it->is_number_integer()) {
        const auto n = it->get<std::int64_t>();
        fits = n >= std::numeric_limits<int>::min() && n <= std::numeric_limits<int>::max();
    }
    if (!fits) {
        FUZZ_REQUIRE(!answer);
        FUZZ_REQUIRE(error.find("\"ts_int\"") != std::string::npos);
        return;
    }
    FUZZ_REQUIRE(answer && answer->ts_int == it->get<std::int64_t>());
}

void CheckReferrer(const std::string& text) {
    QuilloKitAttributionSdk::Attribution record;
    record.network = "Net";
    record.campaign = "Camp";
    record.creative = "Crea";
    record.fbInstallReferrer = text;
    const auto mapped = QuilloKitAttribution::MapAttribution(record);

    const auto parsed = engine::ParseJson(text);
    const auto referrer = FbInstallReferrerData::Parse(text);
    const char* keys[] = {"fb_install_referrer_publisher_platform", "fb_install_referrer_campaign_group_name",
                          "fb_install_referrer_adgroup_name"};
    bool readable = !text.empty() && parsed && parsed->is_object();
    if (readable)
        for (const char* key : keys)
            if (parsed->contains(key) && !parsed->at(key).is_string()) readable = false;
    FUZZ_REQUIRE(referrer.has_value() == readable);
    if (!readable) {
        FUZZ_REQUIRE(mapped.source == "Net" && mapped.campaign == "Camp" && mapped.creative == "Crea");
        return;
    }
    const auto value = [&](const char* key) { return parsed->value(key, std::string()); };
    const std::string platform = value(keys[0]);
    FUZZ_REQUIRE(mapped.source == (platform == "unknown" ? std::string("fb_unknown") : platform));
    FUZZ_REQUIRE(mapped.campaign == value(keys[1]));
    FUZZ_REQUIRE(mapped.creative == value(keys[2]));
}

void CheckPayload(const std::string& text) {
    QuilloKitAttributionSdk::Attribution record;
    record.network = text;
    record.fbInstallReferrer = text;
    const auto payload = AttributionRawData::FromRecord(record, 3).ToJson().dump(
        -1, ' ', false, engine::ordered_json::error_handler_t::replace);
    const auto back = engine::ParseJson<engine::ordered_json>(payload);
    FUZZ_REQUIRE(back && back->is_object() && back->size() == 13);
    FUZZ_REQUIRE(back->begin().key() == "adid");
    FUZZ_REQUIRE(back->at("tryCount") == 3);
    FUZZ_REQUIRE(back->at("costAmount") == 0.0);
    // Valid UTF-8 comes back exactly as it was.
    bool validUtf8 = true;
    try {
        (void)engine::ordered_json(text).dump();
    } catch (const engine::ordered_json::exception&) {
        validUtf8 = false;
    }
    if (validUtf8) FUZZ_REQUIRE(back->at("fbInstallReferrer") == text && back->at("network") == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::FuzzEnvironment::Init();
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckServerTime(text);
    CheckReferrer(text);
    CheckPayload(text);
    return 0;
}
