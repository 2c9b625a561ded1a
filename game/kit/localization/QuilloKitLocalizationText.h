#pragma once
// Puts the localized text of one key on the text label of its object once the kit has started,
// and again whenever the language is overridden. A key without a row leaves the scene's text.
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace QuilloKitSpace {

enum class TextTransformation : int { AsIs = 0, ToLower = 1, ToUpper = 2 };

class QuilloKitLocalizationText : public engine::Component {
public:
    // --- set in the scene ---
    std::string key;
    TextTransformation textTransformation = TextTransformation::AsIs;

    // Writes the key's text (or the label's own text for a missing key), transformed, into the
    // label; logs "No Text component attached!!" when the object has no label.
    void UpdateText();
    // True once the kit was initialized and the label follows language changes.
    bool Following() const { return subscriptionId_ != 0; }

    // Whether the kit has finished its start-up; nullptr restores QuilloKit::initialized (tests
    // hold the kit back with their own probe).
    static void SetInitializedProbe(std::function<bool()> probe);

    ~QuilloKitLocalizationText() override;

protected:
    void OnEnable() override;
    void OnDestroy() override;

private:
    engine::Routine WaitForKitRoutine();
    engine::Text* Label();
    void Unsubscribe();

    engine::Ref<engine::Text> label_;
    bool labelSearched_ = false;
    engine::RoutineHandle waitRoutine_;
    int subscriptionId_ = 0;
};

}  // namespace QuilloKitSpace
