// The consent dialog opened from the settings: built over the scene, answered once, stored.
#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/data/SettingsUtils.h"
#include "game/kit/QuilloKit.h"
#include "game/kit/QuilloKitConsentDialog.h"
#include "tests/game/kit/KitTestFixture.h"

namespace kit_test {
namespace {

using namespace QuilloKitSpace;

class KitConsentDialogTest : public KitTest {};

struct ChoiceCase {
    const char* name;
    bool accept;
    const char* stored;
};

TEST_F(KitConsentDialogTest, OpensOverTheSceneAndStoresTheAnswer) {
    const ChoiceCase cases[] = {{"accept", true, "granted"}, {"decline", false, "denied"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Launch(TestOptions());
        ASSERT_TRUE(RunUntilInitialized());
        EXPECT_EQ(QuilloKitConsentDialog::StoredChoice(), c.accept ? "" : "granted");

        QuilloKit::ShowGDPRPopup();
        QuilloKit::ShowGDPRPopup();  // already open: nothing more
        ASSERT_TRUE(QuilloKitConsentDialog::IsOpen());
        engine::Object* root = engine->ActiveScene().FindByName(QuilloKitConsentDialog::kObjectName);
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(engine->ActiveScene().FindObjectsOfType<QuilloKitConsentDialog>().size(), 1u);
        ASSERT_NE(root->GetComponent<engine::Canvas>(), nullptr);
        EXPECT_GT(root->GetComponent<engine::Canvas>()->sortOrder, 100);
        // Every label has words (English before a table with the keys is applied).
        const auto labels = root->GetComponentsInChildren<engine::Text>();
        EXPECT_EQ(labels.size(), 4u);
        for (const auto* label : labels) EXPECT_FALSE(label->text.empty());

        auto* dialog = QuilloKitConsentDialog::Current();
        ASSERT_NE(dialog, nullptr);
        (c.accept ? dialog->acceptButton : dialog->declineButton)->onClick.Invoke();
        EXPECT_FALSE(QuilloKitConsentDialog::IsOpen());
        EXPECT_EQ(QuilloKitConsentDialog::StoredChoice(), c.stored);
        engine->RunFrames(1);
        EXPECT_EQ(engine->ActiveScene().FindByName(QuilloKitConsentDialog::kObjectName), nullptr);
        EndLaunch();
    }
}

}  // namespace
}  // namespace kit_test
