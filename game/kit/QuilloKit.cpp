/*
 * Gives the game a single static entry point and passes its calls on unchanged, nearly all of them
 * to QuilloKitManager. No call here checks whether the kit has started, so any waiting, ordering
 * or refusal is up to the class called. Callbacks are moved along, not kept. The debug switch
 * comes from QuilloKitRemoteConfig instead, and the consent dialog is opened without the manager.
 */
#include "game/kit/QuilloKit.h"

#include "game/kit/QuilloKitConsentDialog.h"
#include "game/kit/QuilloKitManager.h"
#include "game/kit/remote_config/QuilloKitRemoteConfig.h"

namespace QuilloKitSpace {

using M = QuilloKitManager;

bool QuilloKit::initialized() { return M::initialized; }
std::string QuilloKit::appVersion() { return M::appVersion; }
// Returns a reference to the manager's own object, so a caller that holds it sees later changes;
// appVersion() above returns a copy instead.
const RemoteGameConfig& QuilloKit::remoteConfig() { return M::remoteConfig; }
bool QuilloKit::debug() { return QuilloKitRemoteConfig::debug; }

void QuilloKit::Init() { M::Init(); }

void QuilloKit::SendEvent(const std::string& eventName, const std::string& context) { M::SendEvent(eventName, context); }
// Takes level and stage from the caller, while the two-argument overload leaves them to the
// manager.
void QuilloKit::SendEvent(const std::string& eventName, int level, int stage, const std::string& context) {
    M::SendEvent(eventName, level, stage, context);
}
void QuilloKit::SendEventPromoShow(const std::string& promoTargetAppName, const std::string& placement) {
    M::SendEventPromoShow(promoTargetAppName, placement);
}
void QuilloKit::SendEventPromoClick(const std::string& promoTargetAppName, const std::string& placement) {
    M::SendEventPromoClick(promoTargetAppName, placement);
}
void QuilloKit::LevelStart(int level, const std::string& context) { M::LevelStart(level, context); }
void QuilloKit::LevelComplete(int level, const std::string& context) { M::LevelComplete(level, context); }
void QuilloKit::LevelFail(int level, const std::string& context) { M::LevelFail(level, context); }
void QuilloKit::StageStart(int level, int stage, const std::string& context) { M::StageStart(level, stage, context); }
void QuilloKit::StageComplete(int level, int stage, const std::string& context) {
    M::StageComplete(level, stage, context);
}
void QuilloKit::StageFail(int level, int stage, const std::string& context) { M::StageFail(level, stage, context); }
void QuilloKit::SoftIncome(int amount, int total, const std::string& place) { M::SoftIncome(amount, total, place); }
void QuilloKit::SoftOutcome(int amount, int total, const std::string& place) { M::SoftOutcome(amount, total, place); }
void QuilloKit::HardIncome(int amount, int total, const std::string& place) { M::HardIncome(amount, total, place); }
void QuilloKit::HardOutcome(int amount, int total, const std::string& place) { M::HardOutcome(amount, total, place); }
void QuilloKit::LogGameLoadTime() { M::LogGameLoadTime(); }

bool QuilloKit::RewardedAvailable(const std::string& placement) { return M::RewardedAvailable(placement); }
void QuilloKit::RewardedButtonActive(const std::string& placement) { M::RewardedButtonActive(placement); }
// Moving avoids copying the callback and what it captures; the parameter must not be used again
// after this call.
void QuilloKit::ShowRewarded(const std::string& placement, std::function<void(bool)> onRewarded) {
    M::ShowRewarded(placement, std::move(onRewarded));
}

void QuilloKit::GetServerTime(std::function<void(int)> onServerTime) { M::GetServerTime(std::move(onServerTime)); }
void QuilloKit::ShowRatePopup() { M::ShowRatePopup(); }
// Goes straight to the dialog, so it does not wait for Init(). A call while a dialog is open does
// nothing, and without a running engine it only logs an error.
void QuilloKit::ShowGDPRPopup() { QuilloKitConsentDialog::Show(); }
void QuilloKit::CrashReportCustomKey(const std::string& key, const std::string& value) {
    M::CrashReportCustomKey(key, value);
}

}  // namespace QuilloKitSpace
