#pragma once
// The road pieces of a car level, painted for the level the rotation chose: the main parts take
// roadMainMaterials[level index], the secondary parts roadSecondaryMaterials[level index].
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

class GameData;

class CarRoad : public engine::Component {
public:
    std::vector<engine::Ref<engine::MeshRenderer>> roadMainParts;
    std::vector<engine::Ref<engine::MeshRenderer>> roadSecondaryParts;
    std::vector<std::shared_ptr<engine::Material>> roadMainMaterials;       // by level index
    std::vector<std::shared_ptr<engine::Material>> roadSecondaryMaterials;  // by level index
    engine::Ref<GameData> gameData;

    // Paints the parts for a level index; an index past a list skips that list with a log line.
    void Paint(int levelIndex);

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    bool painted_ = false;
};
