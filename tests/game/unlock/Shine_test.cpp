// The shine behind a new character: it starts at a random moment of its growing phase, grows and
// brightens to its largest scale and alpha, turns, shrinks and dims back, and disabling it puts
// the scale back. An interface image and a material are driven alike.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/math/Random.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "game/ui/ShineUnlockAnimator.h"

namespace {

class Shine : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_unique<engine::Engine>();
        engine::Random::Seed(7);
        object = &engine->ActiveScene().CreateObject("Shine");
        object->transform.SetLocalScale(engine::Vector3(2.0f));
        image = &object->AddComponent<engine::Image>();
        image->color = engine::Vector4(1.0f, 0.8f, 0.2f, 1.0f);
        material = std::make_shared<engine::Material>(engine::Vector4(0.2f, 0.4f, 1.0f, 1.0f));
        shine = &object->AddComponent<ShineUnlockAnimator>();
        shine->shineImage = image;
        shine->shineMaterial = material;
        // Re-enable so the fields set above are read when it starts.
        object->SetActive(false);
        object->SetActive(true);
    }
    // The growing fraction that scale x shows.
    float Fraction() const { return (object->transform.LocalScale().x - 2.0f) / (2.0f * 1.4f - 2.0f); }

    std::unique_ptr<engine::Engine> engine;
    engine::Object* object = nullptr;
    engine::Image* image = nullptr;
    std::shared_ptr<engine::Material> material;
    ShineUnlockAnimator* shine = nullptr;
};

TEST_F(Shine, GrowsAndBrightensThenShrinksAndDimsInTurn) {
    EXPECT_EQ(shine->startScale, engine::Vector3(2.0f));
    EXPECT_FLOAT_EQ(shine->maxScale.x, 2.8f);
    EXPECT_TRUE(shine->incr) << "it starts growing";
    const float start = shine->PhaseTime();
    EXPECT_GE(start, 0.0f);
    EXPECT_LE(start, shine->animTimer);
    // In the growing phase scale and alpha follow the same fraction of the phase.
    engine->RunFrames(1);
    const float u = Fraction();
    EXPECT_NEAR(u, std::min(1.0f, shine->PhaseTime() / 2.0f), 0.02f);
    EXPECT_NEAR(image->color.w, 0.25f + 0.25f * u, 0.01f);
    EXPECT_NEAR(material->Color().w, image->color.w, 0.001f);
    // One remembered colour (the material's when there is one) keeps its hue on both.
    EXPECT_FLOAT_EQ(material->Color().z, 1.0f);
    EXPECT_FLOAT_EQ(image->color.x, material->Color().x);

    // Run into the shrinking phase: the scale falls from its largest, alpha from 0.5.
    ASSERT_TRUE(engine->RunUntil([&] { return !shine->incr; }, 60 * 3));
    engine->RunFrames(30);
    const float early = Fraction();
    engine->RunFrames(30);
    const float later = Fraction();
    EXPECT_LT(later, early);
    EXPECT_NEAR(later, 1.0f - shine->PhaseTime() / 2.0f, 0.02f);
    EXPECT_NEAR(image->color.w, 0.25f + 0.25f * later, 0.01f);
    // And it grows again after the second phase.
    ASSERT_TRUE(engine->RunUntil([&] { return shine->incr; }, 60 * 3));

    // Every value stays between its ends.
    for (int f = 0; f < 300; ++f) {
        engine->RunFrames(1);
        ASSERT_GE(Fraction(), -0.001f);
        ASSERT_LE(Fraction(), 1.001f);
        ASSERT_GE(image->color.w, 0.2499f);
        ASSERT_LE(image->color.w, 0.5001f);
    }
    object->SetActive(false);
    EXPECT_FALSE(shine->IsAnimating());
    EXPECT_EQ(object->transform.LocalScale(), engine::Vector3(2.0f)) << "disabling restores the scale";
}

}  // namespace
