/*
 * Runs the continue screen as a chain of three routines. OnEnable shrinks both controls to nothing
 * and starts GrowRoutine, which grows the continue control and then starts the countdown and the
 * skip routine side by side. CountdownRoutine ends in GameCore's game-over call, while OnDisable
 * stops all three, so a closed screen cannot trigger it.
 */
#include "game/ui/ContinueTabScript.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameManager.h"

void ContinueTabScript::SetScale(const engine::Ref<engine::Object>& o, const engine::Vector3& scale) {
    if (engine::Object* object = o.Get()) object->transform.SetLocalScale(scale);
}

void ContinueTabScript::OnEnable() {
    if (GameManager* gm = GameManager::instance()) {
        gameCore = gm->gameCore;
        gameData = gm->gameData;
    }
    // The sizes are read only the first time, before the lines below set them to zero; they are
    // what the controls grow back to.
    if (!sizesRemembered_) {
        if (engine::Object* c = continueButton.Get()) continueStartScale = c->transform.LocalScale();
        if (engine::Object* s = skipButton.Get()) skipStartScale = s->transform.LocalScale();
        sizesRemembered_ = true;
    }
    // Only x and y go to zero; the depth scale is kept throughout the growth.
    SetScale(continueButton, engine::Vector3(0.0f, 0.0f, continueStartScale.z));
    SetScale(skipButton, engine::Vector3(0.0f, 0.0f, skipStartScale.z));
    const int timer = gameData ? gameData->lastChanceTimer : 0;
    // A lastChanceTimer of 40000 gives 4 seconds.
    continueTimer = static_cast<float>(timer) / 10000.0f;
    elapsed_ = 0.0f;
    if (engine::Image* image = continueTimerImage.Get()) image->fillAmount = 1.0f;
    if (engine::Text* t = countdownLabel.Get()) {
        // Rounded up, so 3.2 seconds left reads "4".
        t->text = continueTimer > 0.0f ? std::to_string(static_cast<int>(std::ceil(continueTimer))) : "";
    }
    StopRoutine(growRoutine_);
    StopRoutine(countdownRoutine_);
    StopRoutine(skipRoutine_);
    growRoutine_ = StartRoutine(GrowRoutine());
}

void ContinueTabScript::OnDisable() {
    StopRoutine(growRoutine_);
    StopRoutine(countdownRoutine_);
    StopRoutine(skipRoutine_);
    // Gives both controls their full size back, as a routine stopped midway leaves them partly
    // grown.
    SetScale(continueButton, continueStartScale);
    SetScale(skipButton, skipStartScale);
    if (engine::Image* image = continueTimerImage.Get()) image->fillAmount = 1.0f;
}

engine::Routine ContinueTabScript::GrowRoutine() {
    float t = 0.0f;
    // A scaleGainTimer of 0 skips the loop, and with it the division, and the control appears at
    // full size.
    while (t < scaleGainTimer) {
        const float u = t / scaleGainTimer;
        SetScale(continueButton, engine::Vector3(continueStartScale.x * u, continueStartScale.y * u, continueStartScale.z));
        co_await engine::NextFrame{};
        t += engine::Time::DeltaTime();
    }
    SetScale(continueButton, continueStartScale);
    // With lastChanceTimer at 0 no countdown starts, but the skip control still comes.
    if (gameData && gameData->lastChanceTimer > 0) countdownRoutine_ = StartRoutine(CountdownRoutine());
    skipRoutine_ = StartRoutine(SkipRoutine());
}

engine::Routine ContinueTabScript::CountdownRoutine() {
    elapsed_ = 0.0f;
    while (true) {
        if (engine::Image* image = continueTimerImage.Get())
            image->fillAmount = 1.0f - std::clamp(elapsed_ / continueTimer, 0.0f, 1.0f);
        if (engine::Text* t = countdownLabel.Get())
            t->text = std::to_string(std::max(0, static_cast<int>(std::ceil(continueTimer - elapsed_))));
        // Tested after drawing, so the last pass shows an empty ring and "0" before the game-over
        // call.
        if (elapsed_ >= continueTimer) break;
        co_await engine::NextFrame{};
        elapsed_ += engine::Time::DeltaTime();
    }
    if (GameCore* core = gameCore.Get()) core->ShowGameOverTabAfterContinue();
}

engine::Routine ContinueTabScript::SkipRoutine() {
    // This wait begins once the continue control is full size: with the defaults the skip control
    // starts growing about 2.3 seconds after opening, if game time runs at normal speed.
    co_await engine::WaitRealTime{skipTimer};
    float t = 0.0f;
    while (t < scaleGainTimer) {
        const float u = t / scaleGainTimer;
        SetScale(skipButton, engine::Vector3(skipStartScale.x * u, skipStartScale.y * u, skipStartScale.z));
        co_await engine::NextFrame{};
        t += engine::Time::DeltaTime();
    }
    SetScale(skipButton, skipStartScale);
}
