/*
 * Turns an install-referrer text into three strings in stages, each ending in nullopt on failure:
 * parse the text, check that it is an object, read the keys.
 */
#include "game/kit/attribution/FbInstallReferrerData.h"

#include "engine/platform/Json.h"

namespace QuilloKitSpace {

std::optional<FbInstallReferrerData> FbInstallReferrerData::Parse(const std::string& text, std::string* error) {
    const auto parsed = engine::ParseJson(text, error);
    if (!parsed) return std::nullopt;
    // Valid JSON such as [] or 5 passes the parser without an error, so the message is set here.
    if (!parsed->is_object()) {
        if (error != nullptr) *error = "not a JSON object";
        return std::nullopt;
    }
    FbInstallReferrerData data;
    // The && chain stops at the first unreadable field, leaving the later ones unread.
    const bool ok =
        engine::ReadOptionalField(*parsed, "fb_install_referrer_publisher_platform",
                                  data.fb_install_referrer_publisher_platform, error) &&
        engine::ReadOptionalField(*parsed, "fb_install_referrer_campaign_group_name",
                                  data.fb_install_referrer_campaign_group_name, error) &&
        engine::ReadOptionalField(*parsed, "fb_install_referrer_adgroup_name", data.fb_install_referrer_adgroup_name,
                                  error);
    if (!ok) return std::nullopt;
    return data;
}

}  // namespace QuilloKitSpace
