#pragma once
// The coin row of the level-passed screen: the base amount beside a coin, and a bar with the
// bonus share ("+15") that shows only when there is a bonus.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

class CollectedCoins : public engine::Component {
public:
    // coinsText = base in decimal; the bonus bar shows "+bonus" when bonus > 0, else hides.
    void UpdateCoins(int base, int bonus);

    engine::Ref<engine::Text> coinsText;
    engine::Ref<engine::Text> bonusCoinsText;
    engine::Ref<engine::Object> bonusBar;
};
