/*
 * Copies an attribution record and its attempt number into a flat struct, then writes that struct
 * out as a JSON object with a key for every field, empty ones included.
 */
#include "game/kit/attribution/AttributionRawData.h"

namespace QuilloKitSpace {

AttributionRawData AttributionRawData::FromRecord(const QuilloKitAttributionSdk::Attribution& record, int tryCount) {
    AttributionRawData data;
    data.adid = record.adid;
    data.network = record.network;
    data.adgroup = record.adgroup;
    data.campaign = record.campaign;
    data.creative = record.creative;
    data.clickLabel = record.clickLabel;
    data.trackerName = record.trackerName;
    data.trackerToken = record.trackerToken;
    data.costType = record.costType;
    // The record can tell "no cost given" from a cost of zero; the payload cannot, since both
    // become 0.0 here.
    data.costAmount = record.costAmount.value_or(0.0);
    data.costCurrency = record.costCurrency;
    data.fbInstallReferrer = record.fbInstallReferrer;
    data.tryCount = tryCount;
    return data;
}

engine::ordered_json AttributionRawData::ToJson() const {
    // An ordered_json keeps keys in insertion order, so moving an assignment below changes the
    // text that is sent.
    engine::ordered_json j;
    j["adid"] = adid;
    j["network"] = network;
    j["adgroup"] = adgroup;
    j["campaign"] = campaign;
    j["creative"] = creative;
    j["clickLabel"] = clickLabel;
    j["trackerName"] = trackerName;
    j["trackerToken"] = trackerToken;
    j["costType"] = costType;
    j["costAmount"] = costAmount;
    j["costCurrency"] = costCurrency;
    j["fbInstallReferrer"] = fbInstallReferrer;
    j["tryCount"] = tryCount;
    return j;
}

}  // namespace QuilloKitSpace
