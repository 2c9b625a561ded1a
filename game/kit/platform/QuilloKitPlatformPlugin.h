#pragma once
// The kit's platform plug-in: analytics transport, consent form, advertising identifier, install
// store, rating prompt and process start time. Phones have a native plug-in; the desktop build
// uses QuilloKitDesktopPlugin. Every call comes from the main thread.
#include <cstdint>
#include <functional>
#include <string>

namespace QuilloKitSpace {

class QuilloKitPlatformPlugin {
public:
    using StatusCallback = std::function<void(const std::string& status)>;

    virtual ~QuilloKitPlatformPlugin() = default;

    // Starts the analytics transport (called again after a long absence; must be idempotent).
    virtual void Init(const std::string& appToken, const std::string& gameId) = 0;
    // Queues or sends one event: its name, the envelope JSON text and the frame-rate text.
    virtual void SendEvent(const std::string& eventName, const std::string& envelopeJson, const std::string& fps) = 0;
    // Shows the consent form; onStatus later gets the status ("Done" once the step is over).
    virtual void ShowGoogleCMPPopup(StatusCallback onStatus) = 0;
    // Starts looking up the advertising identifier.
    virtual void determineAdvertisingInfo() = 0;
    // True while the lookup runs. May throw when the platform cannot answer.
    virtual bool CheckIdfa() = 0;
    // The advertising identifier. May throw when the platform cannot answer.
    virtual std::string IDFA() = 0;
    // Starts the social-network SDK.
    virtual void initializeFB() = 0;
    // The store the app was installed from.
    virtual std::string getInstallStore() = 0;
    // Shows the store-rating prompt.
    virtual void showRatePopup() = 0;
    // Unix seconds at which the process started.
    virtual std::int64_t getApplicationStartTimestamp() = 0;
    // Once per frame on the main thread (delivery retries and the like).
    virtual void Update() {}
};

}  // namespace QuilloKitSpace
