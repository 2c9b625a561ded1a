#pragma once
// The install-referrer text the attribution service may put in a record: which publisher
// platform, campaign group and ad group an install came from.
#include <optional>
#include <string>

namespace QuilloKitSpace {

struct FbInstallReferrerData {
    std::string fb_install_referrer_publisher_platform;
    std::string fb_install_referrer_campaign_group_name;
    std::string fb_install_referrer_adgroup_name;

    // The text as a JSON object; missing keys stay "". nullopt (and *error) when it is not a JSON
    // object or a key is not a string.
    static std::optional<FbInstallReferrerData> Parse(const std::string& text, std::string* error = nullptr);
};

}  // namespace QuilloKitSpace
