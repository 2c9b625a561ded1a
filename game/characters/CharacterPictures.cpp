#include "game/characters/CharacterPictures.h"

#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/ModelPicture.h"
#include "game/data/GameData.h"

namespace {

struct Kept {
    std::weak_ptr<const engine::Template> source;  // the model the picture was made from
    std::shared_ptr<const engine::UiTexture> picture;
};

struct Store {
    std::vector<Kept> byIndex;
    engine::ModelPicture camera;  // its buffers serve every picture of the one size
    int rendered = 0;
};

Store& TheStore() {
    static Store store;
    return store;
}

}  // namespace

std::shared_ptr<const engine::UiTexture> CharacterPictures::Picture(const GameData& data, int skinIndex) {
    if (skinIndex < 0 || skinIndex >= static_cast<int>(data.skins.size())) return nullptr;
    const engine::TemplateRef& model = data.skins[static_cast<std::size_t>(skinIndex)];
    if (!model) return nullptr;
    Store& store = TheStore();
    if (store.byIndex.size() <= static_cast<std::size_t>(skinIndex)) store.byIndex.resize(static_cast<std::size_t>(skinIndex) + 1);
    Kept& kept = store.byIndex[static_cast<std::size_t>(skinIndex)];
    if (kept.picture && kept.source.lock() == model) return kept.picture;

    // A scene of the picture's own: the model never enters a scene a camera draws, its hooks see
    // nothing of the game's objects, and it is gone (hooks run) when the scene closes below.
    auto picture = std::make_shared<engine::UiTexture>();
    {
        engine::Scene stage("Character picture");
        engine::Object& root = stage.CreateObject("Stand");
        stage.Instantiate(model, engine::Vector3(0.0f), engine::Euler(0.0f, kModelYaw, 0.0f), &root);
        store.camera.view = engine::PictureView{};
        store.camera.Render(root, *picture, kPictureSize, kPictureSize);
    }
    ++store.rendered;
    kept.source = model;
    kept.picture = picture;
    return picture;
}

int CharacterPictures::RenderedCount() { return TheStore().rendered; }

void CharacterPictures::Clear() { TheStore().byIndex.clear(); }
