// GameData: the random draws (float ranges include both ends; integer ranges as stated).
#include "engine/math/Random.h"
#include "engine/platform/Log.h"
#include "game/data/GameData.h"
#include "game/world/MathHelper.h"

namespace {

float Range(float min, float max) { return engine::Random::Range(min, max); }
// Both ends included.
int RangeInclusive(int min, int max) { return engine::Random::Range(min, max + 1); }

// A uniform element; an empty list is a scene mistake: logged, and nothing is returned.
engine::TemplateRef RandomElement(const std::vector<engine::TemplateRef>& list, const char* listName) {
    // Must precede the draw, since an empty list has no valid index to return.
    if (list.empty()) {
        engine::Log::Error(std::string("GameData: the list ") + listName + " is empty");
        return nullptr;
    }
    return list[static_cast<std::size_t>(MathHelper::RandomIndex(static_cast<int>(list.size())))];
}

// Draws the size first and the sign second. With bounds 2 and 5 the result lies in -5 to -2 or in
// 2 to 5, so values near zero do not occur while min is positive.
float RandomSignedValue(float min, float max) {
    const float value = Range(min, max);
    return engine::Random::Value() > 0.5f ? value : -value;
}

}  // namespace

// The bounds apply to each component, not to the length: with 1 and 2 the length runs from about
// 1.73 to 3.46. Each component has its own sign, so the vector can point into any of the eight
// octants.
engine::Vector3 GameData::RandomVector() const {
    const float x = RandomSignedValue(randomVectorMin, randomVectorMax);
    const float y = RandomSignedValue(randomVectorMin, randomVectorMax);
    const float z = RandomSignedValue(randomVectorMin, randomVectorMax);
    return {x, y, z};
}

// The result is never zero, so it can be used as a factor without wiping out a value. A draw of
// exactly 0.5 counts as negative.
float GameData::RandomSign() const { return engine::Random::Value() > 0.5f ? 1.0f : -1.0f; }
// Makes its own draw, so it need not agree with a RandomSign call made just before; keep one
// result where both forms are needed.
int GameData::RandomSignInt() const { return engine::Random::Value() > 0.5f ? 1 : -1; }

// Like the other range getters here, this draws again on every call and stores nothing. Read it
// once and keep the value if several steps must agree on it.
float GameData::BallSpawnRandomWidth() const { return Range(ballSpawnMinWidth, ballSpawnMaxWidth); }
float GameData::BallSpawnRandomTimer() const { return Range(ballSpawnTimerMin, ballSpawnTimerMax); }
float GameData::RandomBallStartPushForce() const { return Range(ballStartPushForceMin, ballStartPushForceMax); }
float GameData::BallRandomNearBoySpeed() const { return Range(ballNearBoySpeedMin, ballNearBoySpeedMax); }
float GameData::RandomBallBounceForce() const { return Range(ballBounceForceMin, ballBounceForceMax); }
float GameData::RandomBallBounceWeakForce() const {
    return Range(ballBounceWeakForceMin, ballBounceWeakForceMax);
}
float GameData::CurvedBallStartDistancePercent() const {
    return Range(curvedBallStartDistancePercentMin, curvedBallStartDistancePercentMax);
}
float GameData::CurvedBallChangeDirectionPower() const {
    return Range(curvedBallChangeDirectionPowerMin, curvedBallChangeDirectionPowerMax);
}
float GameData::BalloonHeight() const { return Range(balloonHeightMin, balloonHeightMax); }
float GameData::BossRageTimer() const { return Range(bossRageTimerMin, bossRageTimerMax); }
float GameData::BossRagePauseTimer() const { return Range(bossRagePauseTimerMin, bossRagePauseTimerMax); }

// Whole health points with the maximum reachable: bounds 3 and 5 become Range(3, 6), whose upper
// end is left out, giving 3, 4 or 5.
int GameData::BossStartHealth() const { return RangeInclusive(bossStartHealthMin, bossStartHealthMax); }
int GameData::RandomCoinSpawnAmountOnPartOfBridge() const {
    return RangeInclusive(spawnAmountOnPartOfBridgeMin, spawnAmountOnPartOfBridgeMax);
}
// Keeps the draw in SpawnedCoinsAmountOnMult so that later readers see the number that was
// returned here. Another call replaces it, whereas RandomCoinSpawnAmountOnPartOfBridge alone
// leaves the field untouched.
int GameData::SpawnCoinsAmountOnMult() {
    SpawnedCoinsAmountOnMult = RandomCoinSpawnAmountOnPartOfBridge();
    return SpawnedCoinsAmountOnMult;
}

// The text passed along serves only the error message. As with the other template getters below,
// an empty list gives null, which the caller must check before building anything from it.
engine::TemplateRef GameData::CarComplex() const { return RandomElement(carComplexes, "carComplexes"); }
engine::TemplateRef GameData::Balloon() const { return RandomElement(balloons, "balloons"); }
engine::TemplateRef GameData::AirShip() const { return RandomElement(airShips, "airShips"); }
engine::TemplateRef GameData::SpaceShip() const { return RandomElement(spaceShips, "spaceShips"); }
engine::TemplateRef GameData::RandomAnimalTemplate() const { return RandomElement(animals, "animals"); }
// Each boss kind has its own list, so filling one does not help another: an empty bossCars still
// yields null when bossShips has entries.
engine::TemplateRef GameData::RandomBossShip() const { return RandomElement(bossShips, "bossShips"); }
engine::TemplateRef GameData::RandomBossCar() const { return RandomElement(bossCars, "bossCars"); }
engine::TemplateRef GameData::RandomBossBalloon() const { return RandomElement(bossBalloons, "bossBalloons"); }
engine::TemplateRef GameData::RandomBossCastle() const { return RandomElement(bossCastles, "bossCastles"); }
engine::TemplateRef GameData::RandomBossFightDecorations() const {
    return RandomElement(bossFightDecorations, "bossFightDecorations");
}
engine::TemplateRef GameData::GoldenChestTemplate() const {
    return RandomElement(goldenChestTemplates, "goldenChestTemplates");
}

// Unlike Balloon, this leaves the whole choice to MathHelper and logs nothing itself. resultIndex
// is passed by reference for the helper to fill.
engine::TemplateRef GameData::BalloonWithException(int exceptIndex, int& resultIndex) const {
    return MathHelper::GetRandomElementWithException(balloons, exceptIndex, resultIndex);
}
// Both indices refer to airShips, so an index obtained from BalloonWithException has no meaning
// here.
engine::TemplateRef GameData::AirShipWithException(int exceptIndex, int& resultIndex) const {
    return MathHelper::GetRandomElementWithException(airShips, exceptIndex, resultIndex);
}
