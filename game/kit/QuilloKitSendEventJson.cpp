/*
 * Maps the event envelope to a JSON object, one key per field, which Serialize in the header turns
 * into text. ordered_json keeps insertion order, so the order of the assignments is the order of
 * the keys in the text.
 */
#include "game/kit/QuilloKitSendEventJson.h"

namespace QuilloKitSpace {

engine::ordered_json QuilloKitSendEventJson::ToJson() const {
    engine::ordered_json j;
    j["level"] = level;
    j["stage"] = stage;
    j["context"] = context;
    j["app_ver"] = app_ver;
    j["device"] = device;
    j["device_id"] = device_id;
    j["device_idfa"] = device_idfa;
    j["device_os"] = device_os;
    j["source"] = source;
    j["campaign"] = campaign;
    j["creative"] = creative;
    j["tracker"] = tracker;
    j["external_device_id"] = external_device_id;
    j["source_app_id"] = source_app_id;
    j["placement"] = placement;
    j["ad_network"] = ad_network;
    j["network_placement_id"] = network_placement_id;
    j["revenue"] = revenue;
    j["install_store"] = install_store;
    j["batch_mode"] = batch_mode;
    return j;
}

}  // namespace QuilloKitSpace
