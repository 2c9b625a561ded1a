#include "game/kit/localization/QuilloKitLocalizationText.h"

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "game/kit/QuilloKit.h"
#include "game/kit/localization/QuilloKitLocalization.h"
#include "game/kit/localization/TextCase.h"

namespace QuilloKitSpace {

namespace {

std::function<bool()>& InitializedProbe() {
    static std::function<bool()> probe;
    return probe;
}

bool KitInitialized() {
    const auto& probe = InitializedProbe();
    return probe ? probe() : QuilloKit::initialized();
}

}  // namespace

void QuilloKitLocalizationText::SetInitializedProbe(std::function<bool()> probe) {
    InitializedProbe() = std::move(probe);
}

QuilloKitLocalizationText::~QuilloKitLocalizationText() { Unsubscribe(); }

void QuilloKitLocalizationText::OnEnable() {
    // The wait starts on the first enable. A routine stops with its object, so one that was switched
    // off before the kit finished starts its wait again here; otherwise the label would never
    // take its text.
    if (subscriptionId_ == 0 && !waitRoutine_.Running()) waitRoutine_ = StartRoutine(WaitForKitRoutine());
}

void QuilloKitLocalizationText::OnDestroy() { Unsubscribe(); }

engine::Routine QuilloKitLocalizationText::WaitForKitRoutine() {
    co_await engine::WaitUntil{[] { return KitInitialized(); }};
    UpdateText();
    subscriptionId_ = QuilloKitLocalization::SubscribeLanguageChanged([this] { UpdateText(); });
}

void QuilloKitLocalizationText::UpdateText() {
    engine::Text* label = Label();
    std::string text = QuilloKitLocalization::GetLocalizedText(key);
    if (QuilloKitLocalization::keyNotFound) text = label != nullptr ? label->text : std::string();
    const QuilloKitLanguages language = QuilloKitLocalization::currentLanguage;
    switch (textTransformation) {
        case TextTransformation::ToUpper:
            text = TextCase::ToUpper(text, language);
            break;
        case TextTransformation::ToLower:
            text = TextCase::ToLower(text, language);
            break;
        case TextTransformation::AsIs:
            break;
    }
    if (label != nullptr) {
        label->text = text;
    } else {
        engine::Log::Error("No Text component attached!!");
    }
}

engine::Text* QuilloKitLocalizationText::Label() {
    // Found once on first use and kept; the handle reads as missing if the label goes away.
    if (!labelSearched_) {
        labelSearched_ = true;
        label_ = GetObject().GetComponent<engine::Text>();
    }
    return label_.Get();
}

void QuilloKitLocalizationText::Unsubscribe() {
    if (subscriptionId_ == 0) return;
    QuilloKitLocalization::UnsubscribeLanguageChanged(subscriptionId_);
    subscriptionId_ = 0;
}

}  // namespace QuilloKitSpace
