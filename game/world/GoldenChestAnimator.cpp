/*
 * Plays the chest's whole visit as one routine: it arrives, opens, throws coins, pays, closes,
 * rises and destroys itself. The first enable starts Show, which records its progress in phase and
 * starts BurstRoutine to run beside it. The money paid comes from RewardFor and does not depend on
 * how many coins were thrown. The game core is told of the closing first and of the passed level
 * only after the rise.
 */
#include "game/world/GoldenChestAnimator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "game/audio/AudioManager.h"
#include "game/data/GameData.h"
#include "game/effects/ChestInteractivityScript.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameManager.h"

namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

engine::Vector3 RandomUnitVector() {
    // Points are drawn in a cube and kept only if they fall inside the unit ball; normalizing
    // every cube point would favour the corners. Very short vectors are dropped because dividing
    // by their length is unstable. About half the draws are kept, so 32 misses in a row are very
    // unlikely, and straight up stands in for that case.
    for (int i = 0; i < 32; ++i) {
        const engine::Vector3 v(engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                                engine::Random::Range(-1.0f, 1.0f));
        const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
        if (length > 0.001f && length <= 1.0f) return v / length;
    }
    return engine::Vector3(0.0f, 1.0f, 0.0f);
}

}  // namespace

void GoldenChestAnimator::OnEnable() {
    // A second enable must not start another Show, which would pay the reward again.
    if (started_) return;
    started_ = true;
    if (GameManager* gm = GameManager::instance()) {
        if (!gameData) gameData = gm->gameData;
        if (!gameCore) gameCore = gm->gameCore;
    }
    arrivalRoutine = StartRoutine(Show());
}

int GoldenChestAnimator::RewardFor(int base, int savedLevel) const {
    const double bonus = gameData ? gameData->CoinBonusModifier() : 2.0;
    // The saved level raises the base before the bonus multiplies the sum, and fractions round up.
    // With base 100, level 3, amplifier 10 and bonus 1.5 the reward is 195; a sum of 101 would
    // give 151.5 and pay 152.
    return static_cast<int>(std::ceil(bonus * static_cast<double>(base + savedLevel * levelAmplifier)));
}

engine::Routine GoldenChestAnimator::Show() {
    AudioManager* audio = gameData ? gameData->audioManager.Get() : nullptr;
    // Arrival.
    phase = "arriving";
    if (audio) audio->PlayChestIntro();
    GetTransform().SetPosition(GetTransform().Position() + engine::Vector3(0.0f, spawnOffsetY, 0.0f));
    co_await engine::WaitGameTime{1.0f};
    phase = "open";
    if (ChestInteractivityScript* lid = GetObject().GetComponent<ChestInteractivityScript>()) lid->Open();
    co_await engine::WaitGameTime{1.0f};
    BurstCoins();
    // BurstCoins returns at once, so this wait is what gives the burst its time before the payment
    // phase.
    co_await engine::WaitGameTime{std::max(0.0f, burstTime)};
    // Pay.
    phase = "waiting";
    co_await engine::WaitGameTime{std::max(0.0f, awaitTime)};
    const int savedLevel = gameData ? gameData->Level() : 0;
    // Keeps the upper bound above the lower one when maxMoney is not larger: 50 and 50 become the
    // range 50 to 51.
    const int base = engine::Random::Range(minMoney, std::max(minMoney + 1, maxMoney));
    paidAmount = RewardFor(base, savedLevel);
    phase = "paid";
    if (GameCore* core = gameCore.Get()) {
        core->CoinCollected(paidAmount);
        core->SpawnFloatingMoneyIncr(paidAmount, GetTransform().Position() + engine::Vector3(0.0f, 10.0f, -3.0f));
    }
    phase = "closed";
    if (ChestInteractivityScript* lid = GetObject().GetComponent<ChestInteractivityScript>()) lid->Close();
    if (GameCore* core = gameCore.Get()) core->FinishChestOpening();
    // Leave.
    co_await engine::WaitGameTime{1.0f};
    phase = "rising";
    const engine::Vector3 from = GetTransform().Position();
    const engine::Vector3 to = from + engine::Vector3(0.0f, spawnHeight, 0.0f);
    const float duration = spawnArriveTimer;
    float t = 0.0f;
    bool soundPlayed = false;
    for (;;) {
        // A duration of 0 or less ends the loop at once; the chest is then set to its end point
        // below and the rising sound is not played.
        if (t >= duration) break;
        t += engine::Time::DeltaTime();
        const float k = duration > 0.0f ? std::clamp(t / duration, 0.0f, 1.0f) : 1.0f;
        GetTransform().SetPosition(from + (to - from) * k);
        // The flag limits the sound to one play, on the first frame at or past 40% of the rise:
        // 0.8 seconds into a rise of 2.
        if (!soundPlayed && t >= 0.4f * duration) {
            soundPlayed = true;
            ++riseSoundsPlayed;
            if (audio) audio->PlayChestIntro();
        }
        co_await engine::NextFrame{};
    }
    GetTransform().SetPosition(to);
    phase = "done";
    if (GameCore* core = gameCore.Get()) core->LevelPassed();
    // Comes last because this routine belongs to the object being destroyed.
    engine::Destroy(&GetObject());
}

void GoldenChestAnimator::BurstCoins() {
    phase = "burst";
    if (gameData)
        if (AudioManager* audio = gameData->audioManager.Get()) audio->PlayCoinsDrop();
    StartRoutine(BurstRoutine());
}

engine::Routine GoldenChestAnimator::BurstRoutine() {
    const int count = std::max(0, coinsInBurst);
    // Spreads the throws over burstTime: 20 coins in 1 second are 0.05 seconds apart. A count of 0
    // skips the division and the loop.
    const float interval = count > 0 ? burstTime / static_cast<float>(count) : 0.0f;
    for (int i = 0; i < count; ++i) {
        if (engine::Object* coin = ThrowCoin()) thrownCoins.emplace_back(coin);
        co_await engine::WaitGameTime{interval};
    }
}

engine::Object* GoldenChestAnimator::ThrowCoin() {
    if (!goldenCoinTemplate) {
        engine::Log::Error("Golden chest without a golden coin template: no coins thrown");
        return nullptr;
    }
    const engine::Quaternion rotation =
        engine::Euler(engine::Random::Range(0.0f, 360.0f), engine::Random::Range(0.0f, 360.0f),
                      engine::Random::Range(0.0f, 360.0f));
    // Coins go under the chest's parent rather than the chest, so they do not rise with it and are
    // not destroyed along with it.
    engine::Object* parent = GetTransform().Parent();
    engine::Object& coin = engine::Instantiate(goldenCoinTemplate, GetTransform().Position(), rotation, parent);
    coin.transform.SetLocalScale(coin.transform.LocalScale() * coinsScale);
    engine::Rigidbody* body = coin.GetComponent<engine::Rigidbody>();
    if (!body) body = coin.GetComponentInChildren<engine::Rigidbody>(true);
    if (!body) {
        engine::Log::Error("The golden coin template has no rigid body: the coin is not thrown");
        // The coin exists even though it cannot be thrown, so it is returned and still enters
        // thrownCoins.
        return &coin;
    }
    body->mass = coinsMass;
    body->isKinematic = false;
    body->useGravity = true;
    // coinsPushAngle is the full opening, so each of the two tilts gets up to half of it either
    // way. At 60 degrees, a tilt of 30 on one axis gives (0.577, 1, 0), normalized to (0.5, 0.866,
    // 0). Without normalizing, coins thrown at a slant would get a stronger push.
    const float half = 0.5f * coinsPushAngle;
    const float a = engine::Random::Range(-half, half) * kDegToRad;
    const float b = engine::Random::Range(-half, half) * kDegToRad;
    engine::Vector3 direction(std::tan(a), 1.0f, std::tan(b));
    direction = direction / std::sqrt(direction.x * direction.x + direction.y * direction.y + direction.z * direction.z);
    // A force of 10 with a deviation of 2 gives 8 to 12. As an impulse it is divided by the mass
    // set above, so a heavier coin leaves more slowly.
    const float strength = coinsPushForce + engine::Random::Range(-coinsPushDeviation, coinsPushDeviation);
    body->AddForce(direction * strength, engine::ForceMode::Impulse);
    body->AddTorque(RandomUnitVector() * coinsTorque, engine::ForceMode::Force);
    return &coin;
}
