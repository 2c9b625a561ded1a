#pragma once
// The new-character flag: a character won by a goal is announced with its picture and the goal's
// text (the condition of the shop button at the same position of the shop's list).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Object;
class Text;
struct UiTexture;
}  // namespace engine

class GameUI;

class NewSkinUnlockedUI : public engine::Component {
public:
    // Builds the flag under the canvas, inactive (scene build).
    void BuildInterface(engine::Object& canvas);

    // Shows skinSpritesBase[index] and, as condition text, the shop's GetCondition(index).
    void SetSprite(int index);
    // Makes the flag inactive and active again (its animation starts over).
    void ShowFlag();
    bool IsFlagShown() const;
    std::string ConditionText() const;

    engine::Ref<engine::Image> skinSprite;
    // Character pictures by catalogue index (an entry may be empty: no picture yet).
    std::vector<std::shared_ptr<const engine::UiTexture>> skinSpritesBase;
    engine::Ref<engine::Object> skinFlag;
    engine::Ref<engine::Text> condition;
    engine::Ref<engine::Text> title;
    engine::Ref<GameUI> gameUI;
};
