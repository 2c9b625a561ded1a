// Pictures of the catalogue's characters, rendered from their models: one for every shipped
// index, each showing the character (his shirt in its own colour, lit by the game's sun), made
// once and kept, and nothing for an index off the catalogue.
#include "game/characters/CharacterPictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/render/ModelPicture.h"
#include "engine/render/RenderJson.h"
#include "game/data/ContentLoader.h"
#include "game/data/GameData.h"
#include "game/data/TuningLoader.h"
#include "tests/game/pictures/PictureFiles.h"

namespace {

// The shirt colour a character's look names in his model's description.
engine::Vector4 ShirtOf(const engine::TemplateRef& model) {
    engine::Vector4 shirt(0.0f);
    if (!model || !model->description) return shirt;
    for (const auto& c : (*model->description)["components"])
        if (c.value("type", "") == "CharacterModel" && c.contains("shirt")) {
            std::string error;
            engine::renderjson::ParseColor(c["shirt"], "shirt", shirt, error);
        }
    return shirt;
}

// Opaque pixels whose colour is the shirt's under some share of the sun (the shirt's faces
// turn every way): colour x (ambient + sun x s) for an s in 0..1, within a few steps per channel.
int PixelsInColour(const engine::UiTexture& picture, const engine::Vector4& colour) {
    const engine::PictureLight light;
    int count = 0;
    for (std::size_t i = 0; i + 3 < picture.pixels.size(); i += 4) {
        if (picture.pixels[i + 3] < 255) continue;
        for (int step = 0; step <= 50; ++step) {
            const float s = float(step) / 50.0f;
            bool match = true;
            for (int ch = 0; ch < 3 && match; ++ch) {
                const float lit = std::clamp(colour[ch] * (light.ambient[ch] + light.color[ch] * s), 0.0f, 1.0f);
                match = std::abs(int(picture.pixels[i + std::size_t(ch)]) - int(lit * 255.0f + 0.5f)) <= 6;
            }
            if (match) {
                ++count;
                break;
            }
        }
    }
    return count;
}

int Covered(const engine::UiTexture& picture) {
    int count = 0;
    for (std::size_t i = 3; i < picture.pixels.size(); i += 4) count += picture.pixels[i] > 0 ? 1 : 0;
    return count;
}

class CharacterPicturesTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::SetStderrEnabled(false);
        ContentLoader::Load();
        TuningLoader::Load(data);
        ContentLoader::Apply(data);
        CharacterPictures::Clear();
    }
    void TearDown() override { engine::Log::SetStderrEnabled(true); }
    engine::Engine engine;
    GameData data;
};

TEST_F(CharacterPicturesTest, EveryShippedCharacterHasAPictureOfHimInHisShirt) {
    ASSERT_FALSE(data.skins.empty());
    const int pixels = CharacterPictures::kPictureSize * CharacterPictures::kPictureSize;
    std::vector<std::shared_ptr<const engine::UiTexture>> all;
    for (int i = 0; i < static_cast<int>(data.skins.size()); ++i) {
        SCOPED_TRACE("character " + std::to_string(i) + " " + data.skins[std::size_t(i)]->name);
        const auto picture = CharacterPictures::Picture(data, i);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->width, CharacterPictures::kPictureSize);
        EXPECT_EQ(picture->height, CharacterPictures::kPictureSize);
        ASSERT_EQ(picture->format, engine::UiTexture::Format::RGBA8);
        // A standing figure framed to fit, bat and all: much taller than wide, it still covers over a
        // tenth of the square.
        EXPECT_GT(Covered(*picture), pixels / 10);
        EXPECT_LT(Covered(*picture), pixels * 3 / 4) << "transparent around the figure";
        // The torso is the figure's biggest part: well over 2 % of the picture wears his shirt.
        EXPECT_GT(PixelsInColour(*picture, ShirtOf(data.skins[std::size_t(i)])), pixels / 50);
        std::string error;
        EXPECT_TRUE(pictures_test::Keep(*picture, "character-" + std::to_string(i), &error)) << error;
        all.push_back(picture);
    }
    EXPECT_TRUE(pictures_test::Keep(pictures_test::Sheet(all, 8), "characters"));
}

TEST_F(CharacterPicturesTest, AnIndexOffTheCatalogueHasNoPicture) {
    const int count = static_cast<int>(data.skins.size());
    for (const int index : {-1, count, count + 5, 1 << 30}) {
        SCOPED_TRACE(index);
        EXPECT_EQ(CharacterPictures::Picture(data, index), nullptr);
    }
    GameData empty;
    EXPECT_EQ(CharacterPictures::Picture(empty, 0), nullptr) << "an empty catalogue";
    data.skins[1] = nullptr;
    EXPECT_EQ(CharacterPictures::Picture(data, 1), nullptr) << "an entry without a model";
}

TEST_F(CharacterPicturesTest, APictureIsMadeOnceAndKeptWhileTheModelStays) {
    const int before = CharacterPictures::RenderedCount();
    const auto first = CharacterPictures::Picture(data, 3);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(CharacterPictures::Picture(data, 3), first);
    EXPECT_EQ(CharacterPictures::RenderedCount(), before + 1);
    // Another model at that index (another catalogue) gets a picture of its own.
    data.skins[3] = data.skins[4];
    const auto other = CharacterPictures::Picture(data, 3);
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other, first);
    EXPECT_EQ(CharacterPictures::RenderedCount(), before + 2);
    EXPECT_EQ(other->pixels, CharacterPictures::Picture(data, 4)->pixels) << "the same model, the same picture";
}

TEST_F(CharacterPicturesTest, MakingAPictureLeavesTheGameScenesAsTheyWere) {
    const int objects = engine.ActiveScene().ObjectCount();
    const int persistent = engine.PersistentScene().ObjectCount();
    ASSERT_NE(CharacterPictures::Picture(data, 0), nullptr);
    EXPECT_EQ(engine.ActiveScene().ObjectCount(), objects);
    EXPECT_EQ(engine.PersistentScene().ObjectCount(), persistent);
}

}  // namespace
