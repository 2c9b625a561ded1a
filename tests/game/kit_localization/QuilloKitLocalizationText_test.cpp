// The label component: waits for the kit, writes the key's text, keeps scene text for a missing
// key, follows language overrides and transforms the case.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "game/kit/localization/QuilloKitLocalization.h"
#include "game/kit/localization/QuilloKitLocalizationText.h"
#include "tests/game/kit_localization/LocalizationFixture.h"

using namespace QuilloKitSpace;
using engine::LogLevel;
using engine::SystemLanguage;

namespace {

// Runs label components in a real engine against a two-row table, with a switch in place of the
// kit's own initialized state. Tests flip kitInitialized to decide when the labels may take their
// text.
class LocalizationText : public kit_localization_testing::LocalizationFixture {
protected:
    void SetUp() override {
        LocalizationFixture::SetUp();
        // The probe holds a pointer to this fixture, so TearDown has to remove it before the
        // fixture is gone.
        QuilloKitLocalizationText::SetInitializedProbe([this] { return kitInitialized; });

        // The columns are not translations of one another; they hold letters whose case mapping is
        // special. Turkish i becomes İ, ß becomes SS, and Ł, É and Cyrillic letters lie outside
        // ASCII.
        LocalizationData level;
        level.code = "level";
        level.en = "Level {0}";
        level.de = "Level {0}";
        level.ru = "уровень {0}";
        level.tr = "yükleniyor";
        level.fr = "Écran";
        LocalizationData greeting;
        greeting.code = "straße";
        greeting.en = "ŁADOWANIE İstanbul";
        greeting.de = "straße";
        Device(SystemLanguage::English);
        QuilloKitLocalization::Setup({level, greeting});
    }
    void TearDown() override {
        QuilloKitLocalizationText::SetInitializedProbe(nullptr);
        LocalizationFixture::TearDown();
    }

    // Plain pointers to things the scene owns; they must not be used once the object has been
    // destroyed.
    struct Labelled {
        engine::Object* object;
        engine::Text* label;
        QuilloKitLocalizationText* text;
    };
    // An object with a label showing sceneText and a localization component for key, built the
    // way the scene builds it: fields set before the hooks run.
    Labelled Make(const std::string& key, TextTransformation transformation = TextTransformation::AsIs,
                  const std::string& sceneText = "scene text") {
        // The batch lasts until the return, which holds the hooks back while the fields are filled
        // in. Without it the component could start with an empty key.
        engine::SceneBatch batch(engine.ActiveScene());
        engine::Object& o = engine.ActiveScene().CreateObject("label");
        auto& label = o.AddComponent<engine::Text>();
        label.text = sceneText;
        auto& text = o.AddComponent<QuilloKitLocalizationText>();
        text.key = key;
        text.textTransformation = transformation;
        return {&o, &label, &text};
    }

    bool kitInitialized = false;
    engine::Engine engine;
};

}  // namespace

TEST_F(LocalizationText, WaitsForTheKitThenWritesTheText) {
    auto l = Make("level");
    // Several frames pass to show that waiting neither times out nor changes the label.
    engine.RunFrames(3);
    EXPECT_EQ(l.label->text, "scene text");
    EXPECT_FALSE(l.text->Following());

    kitInitialized = true;
    engine.RunFrames(1);
    EXPECT_EQ(l.label->text, "Level {0}");
    EXPECT_TRUE(l.text->Following());

    // Afterwards only an override refreshes it: a screen's own write (the level number) stays.
    l.label->text = "Level 7";
    engine.RunFrames(3);
    EXPECT_EQ(l.label->text, "Level 7");
    // No frame runs between the override and the check, so the label has to be rewritten during
    // the call itself.
    QuilloKitLocalization::OverrideLanguage(QuilloKitLanguages::Russian);
    EXPECT_EQ(l.label->text, "уровень {0}");
}

TEST_F(LocalizationText, AMissingKeyKeepsTheSceneText) {
    kitInitialized = true;
    auto plain = Make("no_such_key");
    // The transformation applies to kept scene text as well: "Weiter" turns into "WEITER" although
    // the key has no row.
    auto upper = Make("no_such_key", TextTransformation::ToUpper, "Weiter");
    engine.RunFrames(1);
    EXPECT_EQ(plain.label->text, "scene text");
    EXPECT_EQ(upper.label->text, "WEITER");
    EXPECT_EQ(CountAtLevel(LogLevel::Error), 0);
}

TEST_F(LocalizationText, TransformsTheCaseForTheCurrentLanguage) {
    kitInitialized = true;
    // The language matters as well as the letters: Turkish "yükleniyor" must give a dotted İ,
    // where the usual rule would give a plain I. German "straße" grows by a letter to "STRASSE",
    // so the result may be longer than the source.
    const struct {
        QuilloKitLanguages language;
        const char* key;
        TextTransformation transformation;
        const char* shown;
    } cases[] = {
        {QuilloKitLanguages::English, "level", TextTransformation::ToUpper, "LEVEL {0}"},
        {QuilloKitLanguages::English, "level", TextTransformation::ToLower, "level {0}"},
        {QuilloKitLanguages::English, "level", TextTransformation::AsIs, "Level {0}"},
        {QuilloKitLanguages::Russian, "level", TextTransformation::ToUpper, "УРОВЕНЬ {0}"},
        {QuilloKitLanguages::Turkish, "level", TextTransformation::ToUpper, "YÜKLENİYOR"},
        {QuilloKitLanguages::French, "level", TextTransformation::ToLower, "écran"},
        {QuilloKitLanguages::German, "straße", TextTransformation::ToUpper, "STRASSE"},
        {QuilloKitLanguages::English, "straße", TextTransformation::ToLower, "ładowanie istanbul"},
    };
    for (const auto& c : cases) {
        // The override comes before the label is made, so the text checked is the component's
        // first write and not a refresh.
        QuilloKitLocalization::OverrideLanguage(c.language);
        auto l = Make(c.key, c.transformation);
        engine.RunFrames(1);
        EXPECT_EQ(l.label->text, c.shown) << QuilloKitLanguageName(c.language) << " " << c.key;
        // The object is removed before the next case, so later overrides do not reach labels of
        // earlier ones.
        engine::Destroy(l.object);
        engine.RunFrames(1);
    }
}

TEST_F(LocalizationText, ADestroyedLabelStopsFollowingOverrides) {
    kitInitialized = true;
    // The surviving label proves that the override was still announced; otherwise the test could
    // pass with nobody being called.
    auto kept = Make("level");
    auto gone = Make("level");
    engine.RunFrames(1);
    engine::Destroy(gone.object);
    engine.RunFrames(1);
    // A callback left behind would touch the destroyed component here.
    QuilloKitLocalization::OverrideLanguage(QuilloKitLanguages::Russian);
    EXPECT_EQ(kept.label->text, "уровень {0}");
}

TEST_F(LocalizationText, WithoutALabelItLogsTheError) {
    kitInitialized = true;
    {
        // The inner scope ends the batch before the frame runs, so the component starts with its
        // key set and no label beside it.
        engine::SceneBatch batch(engine.ActiveScene());
        engine::Object& o = engine.ActiveScene().CreateObject("bare");
        o.AddComponent<QuilloKitLocalizationText>().key = "level";
    }
    engine.RunFrames(1);
    // Expects exactly one error with this whole text, so a component repeating it within the frame
    // would fail.
    EXPECT_EQ(Count(LogLevel::Error, "No Text component attached!!"), 1);
}

TEST_F(LocalizationText, AnObjectSwitchedOffBeforeTheKitStartedStillGetsItsText) {
    auto l = Make("level");
    engine.RunFrames(1);
    // Switched off while still waiting, the component misses the moment the kit becomes ready. The
    // two frames after that must leave the label alone, and switching the object on again has to
    // resume the wait and write the text.
    l.object->SetActive(false);
    kitInitialized = true;
    engine.RunFrames(2);
    EXPECT_EQ(l.label->text, "scene text");
    l.object->SetActive(true);
    engine.RunFrames(1);
    EXPECT_EQ(l.label->text, "Level {0}");
    EXPECT_TRUE(l.text->Following());
}
