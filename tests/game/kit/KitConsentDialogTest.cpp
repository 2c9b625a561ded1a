// The consent dialog opened from the settings: built over the scene, answered once, stored.
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/data/SettingsUtils.h"
#include "game/kit/QuilloKit.h"
#include "game/kit/QuilloKitConsentDialog.h"
#include "tests/game/kit/KitTestFixture.h"
#include "tests/support/PlayerTap.h"

namespace kit_test {
namespace {

using namespace QuilloKitSpace;

// Takes the consent dialog through two launches, accepting in the first and declining in the
// second, and checks the stored choice before and after each answer. The second launch expects to
// find the answer of the first, so the order of the cases matters. Taps are given as screen
// points, not as calls on the buttons.
class KitConsentDialogTest : public KitTest {
  protected:
    bool Tap(const engine::Vector2& point) { return test_support::TapAt(*engine, point); }
    static engine::Vector2 CentreOf(const engine::Button* button) { return test_support::CentreOf(*button); }
};

struct ChoiceCase {
    const char* name;
    bool accept;
    const char* stored;
};

TEST_F(KitConsentDialogTest, OpensOverTheSceneAndStoresTheAnswer) {
    const ChoiceCase cases[] = {{"accept", true, "granted"}, {"decline", false, "denied"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::InputControl::Reset();
        // The tap points refer to this 1080 by 1920 screen, where (20, 20) lies close to a corner.
        engine::InputControl::SetScreenSize({1080.0f, 1920.0f});
        Launch(TestOptions());
        engine->AddSystem<engine::UiSystem>();
        ASSERT_TRUE(RunUntilInitialized());
        EXPECT_EQ(QuilloKitConsentDialog::StoredChoice(), c.accept ? "" : "granted");

        QuilloKit::ShowGDPRPopup();
        QuilloKit::ShowGDPRPopup();  // already open: nothing more
        ASSERT_TRUE(QuilloKitConsentDialog::IsOpen());
        engine::Object* root = engine->ActiveScene().FindByName(QuilloKitConsentDialog::kObjectName);
        ASSERT_NE(root, nullptr);
        // Counts the components, since IsOpen() alone would not reveal a second dialog stacked by
        // the second call.
        EXPECT_EQ(engine->ActiveScene().FindObjectsOfType<QuilloKitConsentDialog>().size(), 1u);
        ASSERT_NE(root->GetComponent<engine::Canvas>(), nullptr);
        EXPECT_GT(root->GetComponent<engine::Canvas>()->sortOrder, 100);
        // Every label has words (English before a table with the keys is applied).
        const auto labels = root->GetComponentsInChildren<engine::Text>();
        EXPECT_EQ(labels.size(), 4u);
        for (const auto* label : labels) EXPECT_FALSE(label->text.empty());

        auto* dialog = QuilloKitConsentDialog::Current();
        ASSERT_NE(dialog, nullptr);
        // A tap beside the panel lands on the backdrop: taken from the scene, the dialog stays.
        EXPECT_TRUE(Tap({20.0f, 20.0f}));
        EXPECT_TRUE(QuilloKitConsentDialog::IsOpen());

        // The button's centre is read while the dialog still exists; the tap closes it, and its
        // object is gone from the scene by the checks below.
        EXPECT_TRUE(Tap(CentreOf(c.accept ? dialog->acceptButton : dialog->declineButton)));
        EXPECT_FALSE(QuilloKitConsentDialog::IsOpen());
        EXPECT_EQ(QuilloKitConsentDialog::StoredChoice(), c.stored);
        EXPECT_EQ(engine->ActiveScene().FindByName(QuilloKitConsentDialog::kObjectName), nullptr);
        EndLaunch();
    }
}

}  // namespace
}  // namespace kit_test
