#pragma once
// The kit's platform plug-in on desktop. Events go to <data folder>/analytics-outbox.jsonl (and
// are posted when an analytics address is configured); the consent step answers "Done" at once,
// since nothing may wait for a tap before the first scene exists (the dialog itself opens later
// from the settings); there is no advertising identifier; the install store is "desktop".
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "game/kit/platform/QuilloKitAnalyticsTransport.h"
#include "game/kit/platform/QuilloKitPlatformPlugin.h"

namespace QuilloKitSpace {

class QuilloKitDesktopPlugin : public QuilloKitPlatformPlugin {
public:
    // dataFolder holds the outbox; analyticsUrl "" keeps events in the outbox only; the outbox
    // keeps its newest lines within outboxCapBytes.
    QuilloKitDesktopPlugin(std::filesystem::path dataFolder, std::string analyticsUrl,
                           QuilloKitAnalyticsTransport::Sender sender = {},
                           std::size_t outboxCapBytes = QuilloKitAnalyticsTransport::kDefaultOutboxCapBytes);

    void Init(const std::string& appToken, const std::string& gameId) override;
    void SendEvent(const std::string& eventName, const std::string& envelopeJson, const std::string& fps) override;
    void ShowGoogleCMPPopup(StatusCallback onStatus) override;
    void determineAdvertisingInfo() override {}
    bool CheckIdfa() override { return false; }
    std::string IDFA() override { return ""; }
    void initializeFB() override;
    std::string getInstallStore() override { return "desktop"; }
    void showRatePopup() override;
    std::int64_t getApplicationStartTimestamp() override;
    void Update() override;

    // The transport once Init ran (nullptr before).
    QuilloKitAnalyticsTransport* Transport() { return transport_.get(); }
    // The outbox file's name in the data folder.
    static constexpr const char* kOutboxName = "analytics-outbox.jsonl";

private:
    std::filesystem::path dataFolder_;
    std::size_t outboxCapBytes_;
    std::string analyticsUrl_;
    QuilloKitAnalyticsTransport::Sender sender_;
    std::unique_ptr<QuilloKitAnalyticsTransport> transport_;
};

}  // namespace QuilloKitSpace
