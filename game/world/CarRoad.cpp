/*
 * Gives the road parts of a car level the material listed for the current level index. The first
 * enable reads the index from the game data and calls Paint, which handles the main and secondary
 * lists separately, so a list that is too short does not stop the other from being painted.
 */
#include "game/world/CarRoad.h"

#include <string>

#include "engine/core/Object.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"

namespace {
void PaintList(const std::vector<engine::Ref<engine::MeshRenderer>>& parts,
               const std::vector<std::shared_ptr<engine::Material>>& materials, int index, const char* listName,
               const std::string& owner) {
    if (parts.empty()) return;
    // A list of 3 materials accepts indices 0 to 2. A list without parts has already returned, so
    // it logs nothing.
    if (index < 0 || index >= static_cast<int>(materials.size())) {
        engine::Log::Warning("CarRoad on \"" + owner + "\": no " + listName + " entry for level index " +
                             std::to_string(index) + " (the list holds " + std::to_string(materials.size()) +
                             "); those parts keep their paint");
        return;
    }
    for (const auto& part : parts)
        if (engine::MeshRenderer* r = part.Get()) r->SetSharedMaterial(materials[static_cast<size_t>(index)]);
}
}  // namespace

void CarRoad::OnCreate() {
    if (!gameData)
        if (GameManager* gm = GameManager::instance()) gameData = gm->GetGameData();
}

void CarRoad::OnEnable() {
    if (painted_) return;
    // Set before the data is looked up, so enabling again does not repaint even if the level index
    // has changed; that takes a direct call to Paint.
    painted_ = true;
    if (const GameData* data = gameData.Get()) Paint(data->currentLevelIndex);
}

void CarRoad::Paint(int levelIndex) {
    PaintList(roadMainParts, roadMainMaterials, levelIndex, "roadMainMaterials", GetObject().Name());
    PaintList(roadSecondaryParts, roadSecondaryMaterials, levelIndex, "roadSecondaryMaterials", GetObject().Name());
}
