/*
 * Combines the arguments of one analytics call with the manager's static values and passes the
 * result to the platform plug-in as JSON text. SendEvent checks that the kit can send, has
 * BuildEnvelope fill the envelope, serializes it and hands it to QuilloKitManager::plugin. Neither
 * method keeps state of its own, so an event carries the device and attribution values held at the
 * moment of the call.
 */
#include "game/kit/QuilloKitPlatformManager.h"

#include "game/kit/QuilloKitManager.h"
#include "game/kit/platform/QuilloKitPlatformPlugin.h"

namespace QuilloKitSpace {

QuilloKitSendEventJson QuilloKitPlatformManager::BuildEnvelope(int level, int stage, const std::string& context,
                                                               const std::string& placement,
                                                               const std::string& adNetwork,
                                                               const std::string& networkPlacementID, double revenue,
                                                               bool batchMode) {
    using M = QuilloKitManager;
    QuilloKitSendEventJson e;
    e.level = level;
    e.stage = stage;
    e.context = context;
    e.app_ver = M::appVersion;
    e.device = M::device;
    e.device_id = M::deviceId;
    e.device_idfa = M::deviceIDFA;
    e.device_os = M::deviceOS;
    e.source = M::source;
    e.campaign = M::campaign;
    e.creative = M::creative;
    e.tracker = M::tracker;
    e.external_device_id = M::externalDeviceId;
    e.source_app_id = M::sourceAppId;
    e.placement = placement;
    e.ad_network = adNetwork;
    e.network_placement_id = networkPlacementID;
    // The envelope starts with revenue 0, so an argument of -1 leaves 0 there, while 0.02 is
    // copied and so is -0.5, which is above -1.
    if (revenue > -1.0) e.revenue = revenue;
    e.install_store = M::installStore;
    e.batch_mode = batchMode;
    return e;
}

bool QuilloKitPlatformManager::SendEvent(const std::string& eventName, int level, int stage,
                                         const std::string& context, const std::string& fps,
                                         const std::string& placement, const std::string& adNetwork,
                                         const std::string& networkPlacementID, double revenue, bool batchMode) {
    if (!QuilloKitManager::initialized || eventName.empty() || !QuilloKitManager::plugin) return false;
    const auto envelope =
        BuildEnvelope(level, stage, context, placement, adNetwork, networkPlacementID, revenue, batchMode);
    // fps travels beside the JSON because the envelope has no field for it. No result of this call
    // is looked at, so returning true means handed over, not delivered.
    QuilloKitManager::plugin->SendEvent(eventName, envelope.Serialize(), fps);
    return true;
}

}  // namespace QuilloKitSpace
