#pragma once
// The envelope of one analytics event: twenty fields serialized in a fixed order.
#include <string>

#include "engine/platform/Json.h"

namespace QuilloKitSpace {

struct QuilloKitSendEventJson {
    int level = 0;
    int stage = 0;
    std::string context;
    std::string app_ver;
    std::string device;
    std::string device_id;
    std::string device_idfa;
    std::string device_os;
    std::string source;
    std::string campaign;
    std::string creative;
    std::string tracker;
    std::string external_device_id;
    std::string source_app_id;
    std::string placement;
    std::string ad_network;
    std::string network_placement_id;
    double revenue = 0.0;
    std::string install_store;
    bool batch_mode = true;

    // The envelope as an object, keys in order.
    engine::ordered_json ToJson() const;
    // The envelope as the compact JSON text handed to the plug-in (bytes that are not UTF-8
    // become U+FFFD instead of failing the event).
    std::string Serialize() const {
        return ToJson().dump(-1, ' ', false, engine::ordered_json::error_handler_t::replace);
    }
};

}  // namespace QuilloKitSpace
