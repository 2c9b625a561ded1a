#pragma once
// The payload of "conversion_data": the attribution record as the service gave it, with the
// attempt at which it was found. One flat JSON object, keys in a fixed order.
#include <string>

#include "engine/platform/Json.h"
#include "game/kit/attribution/QuilloKitAttributionSdk.h"

namespace QuilloKitSpace {

struct AttributionRawData {
    std::string adid;  // the attribution service's device identifier
    std::string network;
    std::string adgroup;
    std::string campaign;
    std::string creative;
    std::string clickLabel;
    std::string trackerName;
    std::string trackerToken;
    std::string costType;
    double costAmount = 0.0;  // 0 when the service gave none
    std::string costCurrency;
    std::string fbInstallReferrer;
    int tryCount = 0;  // the attempt at which the record was found, from 0

    // Every field of the record copied; a missing cost amount becomes 0.
    static AttributionRawData FromRecord(const QuilloKitAttributionSdk::Attribution& record, int tryCount);
    // The record as sent, keys in order.
    engine::ordered_json ToJson() const;
};

}  // namespace QuilloKitSpace
