#include "game/bot/Bot.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "game/balls/BallSpawner.h"
#include "game/batter/Boy.h"
#include "game/batter/GameInput.h"
#include "game/data/GameData.h"
#include "game/flow/GameCore.h"
#include "game/flow/GameManager.h"
#include "game/world/CoinBehavior.h"
#include "game/world/Level.h"
#include "game/world/PlayZone.h"
#include "game/world/Target.h"

namespace {

// Frames a screen is left to settle (its pop-in) before the first press, and between presses.
constexpr int kSettleFrames = 18;
constexpr int kPressGapFrames = 24;
// Frames off play with no known screen to answer before the controls on screen are taken as an
// unknown screen (longer than the 2 s before a death's screen and the 1.5 s before a level's).
constexpr int kUnknownAfterFrames = 180;
constexpr int kUnknownWhileBusyFrames = 600;
// On a bridge: world units ahead within which coins are steered for, and across within which he
// walks on.
constexpr float kCoinLookAhead = 12.0f;
constexpr float kCoinTolerance = 0.25f;

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Words in a control's name that lead back to play, best first: declines and closes before the
// ways on, so an unknown offer is turned down rather than taken.
constexpr const char* kLeadOnWords[] = {"skip", "nothanks", "no thanks", "decline", "close", "back", "claimx1",
                                        "next", "restart", "retry", "tryagain", "continue", "play", "ok"};
// Controls that never lead back to play (settings and their switches, the shop, the skins).
constexpr const char* kNeverWords[] = {"settings", "sound", "vibration", "gdpr", "feedback", "shop", "skin"};

bool NameHas(const std::string& lowerName, const char* word) { return lowerName.find(word) != std::string::npos; }

}  // namespace

Bot::Bot(engine::Engine& engine, int attempts) : view_(engine), screens_(MakeBotScreens()), attemptsWanted_(attempts) {}

bool Bot::Done() const { return attemptsWanted_ >= 0 && attempts_.Closed() >= attemptsWanted_; }

double Bot::SecondsWithoutProgress() const { return engine::Time::RealTimeSinceStart() - attempts_.LastChange(); }

void Bot::BeforeFrame() {
    view_.Refresh();
    framesSincePress_ += 1;
    if (!view_.HasGame()) {
        LiftFinger();
        return;
    }
    if (auto closed = attempts_.Observe(view_)) {
        if (onAttempt) onAttempt(*closed);
        report_.Add(std::move(*closed));
    }
    if (releasePending_) {
        releasePending_ = false;
        Pointer(engine::PointerKind::Up, releaseAt_);
        return;
    }
    if (Done()) {
        LiftFinger();
        return;
    }
    const GameData& data = *view_.Data();
    const GameInput* input = view_.Manager()->GetGameInput();
    const bool control = data.boyIsAlive && data.BoyCanMove && input && input->IsConnected();
    const bool playing = control && data.boyIsPlaying;
    // Walking over a bridge he can still step aside, for its coins.
    const Boy* boy = data.boy.Get();
    const bool walking = control && !playing && boy && boy->IsMovingToNextZone();
    if (playing || walking) {
        // Back in play, the screen that was up is closed: its choices start over next time.
        if (upScreen_) upScreen_->Reset();
        upScreen_ = nullptr;
        idleFrames_ = 0;
        Play(walking);
        return;
    }
    LiftFinger();
    HandleScreens();
}

void Bot::Play(bool walking) {
    const engine::Vector2 screen = engine::Input::ScreenSize();
    const GameData& data = *view_.Data();
    const float deadZone = data.InpurMinFingerDistanceToMove();
    const GameInput* input = view_.Manager()->GetGameInput();
    // The drag's anchor as the input keeps it (the press point until a drag moves it).
    const float anchorX = input && input->IsControlling() ? input->fingerStartPosition.x : pressAt_.x;
    // On a bridge the anchor creeps after the finger, so a finger that keeps stepping walks across
    // the screen; near an edge it is lifted and pressed again in the middle.
    const bool nearEdge = fingerDown_ && (anchorX < 4.0f * deadZone || anchorX > screen.x - 4.0f * deadZone);
    if (nearEdge) {
        LiftFinger();
        return;
    }
    if (!fingerDown_) {
        // Over the field, where no control sits.
        auto at = view_.FreePoint({{screen.x * 0.5f, screen.y * 0.6f},
                                   {screen.x * 0.5f, screen.y * 0.45f},
                                   {screen.x * 0.5f, screen.y * 0.75f}});
        if (!at) return;
        pressAt_ = fingerAt_ = *at;
        Pointer(engine::PointerKind::Down, fingerAt_);
        fingerDown_ = true;
        return;
    }
    // The counter hit's tap and the super swing's flick come before steering (docs/bot.md).
    if (!walking) {
        const BotGesture gesture = gestures_.Next(data, fingerDown_, fingerAt_, screen.x);
        if (gesture.kind == BotGesture::Kind::Lift) {
            LiftFinger();
            return;
        }
        if (gesture.kind == BotGesture::Kind::Move) {
            fingerAt_ = gesture.at;
            Pointer(engine::PointerKind::Move, fingerAt_);
            return;
        }
    }
    const BotAimResult aim = aim_.Decide(data);
    // 1.5 dead zones from the resting point: a step every frame, and the drag's anchor comes back
    // to the resting point after each step, so back there he stands. On a bridge the anchor
    // creeps towards the finger instead, so the finger is put 1.5 dead zones from the anchor as
    // the input keeps it; walking, the side is the coins' (no ball flies then).
    const int side = walking ? CoinSide() : aim.side;
    const engine::Vector2 want(anchorX + static_cast<float>(side) * 1.5f * deadZone, pressAt_.y);
    if (want.x != fingerAt_.x || want.y != fingerAt_.y) {
        fingerAt_ = want;
        Pointer(engine::PointerKind::Move, fingerAt_);
    }
}

int Bot::CoinSide() const {
    const GameData& data = *view_.Data();
    const Boy* boy = data.boy.Get();
    const engine::Object* coins = data.coinsParent.Get();
    if (!boy || !coins) return 0;
    const engine::Vector3 at = boy->GetTransform().Position();
    // The nearest coin still ahead of him on the walk.
    const engine::Object* next = nullptr;
    for (const engine::Object* coin : coins->transform.Children()) {
        if (!coin->ActiveInHierarchy() || !coin->GetComponent<CoinBehavior>()) continue;
        const float z = coin->transform.Position().z;
        if (z < at.z + 0.3f || z > at.z + kCoinLookAhead) continue;
        if (!next || z < next->transform.Position().z) next = coin;
    }
    if (!next) return 0;
    const float gap = next->transform.Position().x - at.x;
    return gap > kCoinTolerance ? 1 : gap < -kCoinTolerance ? -1 : 0;
}

std::string Bot::Describe() const {
    if (!view_.HasGame()) return "no game scene";
    const GameData& d = *view_.Data();
    std::string s = "playing " + std::to_string(d.boyIsPlaying) + ", can move " + std::to_string(d.BoyCanMove) +
                    ", alive " + std::to_string(d.boyIsAlive) + ", changing zone " + std::to_string(d.BoyChangingStage) +
                    ", targets ready " + std::to_string(d.targetsReadyToShot) + ", spawning " +
                    std::to_string(d.ballSpawner && d.ballSpawner->IsSpawning());
    if (const Level* level = d.CurrentLevel.Get()) {
        s += ", zone " + std::to_string(level->currentZone);
        if (const PlayZone* zone = level->CurrentPlayZone()) {
            s += ", targets standing " + std::to_string(zone->AliveTargetsCount()) + " needing";
            for (const auto& t : zone->AliveTargets())
                if (t) s += " " + std::to_string(t->NeedHitsToDie());
        }
    }
    char scale[32];
    std::snprintf(scale, sizeof scale, ", time scale %.3f", engine::Time::TimeScale());
    s += scale;
    if (const Boy* boy = d.boy.Get()) s += std::string(", walking ") + (boy->IsMovingToNextZone() ? "1" : "0");
    s += ", screen " + std::string(upScreen_ ? upScreen_->Name() : "none");
    if (const GameCore* core = view_.Manager()->GetGameCore()) {
        // The zone flow's last steps tell where it stopped.
        const auto& calls = core->zoneFlowCalls;
        s += ", last zone steps";
        for (size_t i = calls.size() > 6 ? calls.size() - 6 : 0; i < calls.size(); ++i) s += " " + calls[i];
    }
    return s;
}

void Bot::HandleScreens() {
    BotScreen* up = nullptr;
    for (const auto& s : screens_)
        if (s->IsUp(view_)) {
            up = s.get();
            break;
        }
    if (up != upScreen_) {
        if (upScreen_) upScreen_->Reset();
        upScreen_ = up;
        upFrames_ = 0;
    }
    upFrames_ += 1;
    if (up && up->Waiting(view_)) idleFrames_ = 0;
    if (up) {
        if (upFrames_ < kSettleFrames || framesSincePress_ < kPressGapFrames) return;
        if (engine::Button* b = up->Choose(view_)) {
            idleFrames_ = 0;
            Press(*b, up->Name());
            return;
        }
    }
    // Nothing known to press: after a while, whatever is on screen is an unknown screen (or a
    // known one that something unknown covers).
    idleFrames_ += 1;
    // Mid-attempt (the walk over a bridge, a zone change) the batter is busy, not waiting for a
    // control; a control that stays up for that long is taken as a screen all the same.
    const GameData& data = *view_.Data();
    const Boy* boy = data.boy.Get();
    const bool busy = data.boyIsAlive && (data.BoyChangingStage || (boy && boy->IsMovingToNextZone()));
    if (idleFrames_ < (busy ? kUnknownWhileBusyFrames : kUnknownAfterFrames) || framesSincePress_ < kPressGapFrames)
        return;
    if (engine::Button* b = LeadOn()) {
        idleFrames_ = 0;
        Press(*b, BotView::ScreenOf(b->GetObject()));
    }
}

engine::Button* Bot::LeadOn() {
    std::vector<engine::Button*> candidates;
    for (engine::Button* b : view_.PressableButtons()) {
        const std::string name = Lower(b->GetObject().Name());
        if (std::none_of(std::begin(kNeverWords), std::end(kNeverWords), [&](const char* w) { return NameHas(name, w); }))
            candidates.push_back(b);
    }
    if (candidates.empty()) return nullptr;
    engine::Button* chosen = nullptr;
    for (const char* word : kLeadOnWords) {
        for (engine::Button* b : candidates)
            if (NameHas(Lower(b->GetObject().Name()), word)) {
                chosen = b;
                break;
            }
        if (chosen) break;
    }
    if (!chosen) chosen = candidates.front();
    std::string list;
    for (engine::Button* b : candidates)
        list += (list.empty() ? "" : ", ") + BotView::ScreenOf(b->GetObject()) + "/" + b->GetObject().Name();
    const std::string line = "Bot: unknown screen '" + BotView::ScreenOf(chosen->GetObject()) + "' with controls [" +
                             list + "]; pressing " + chosen->GetObject().Name();
    if (line != lastUnknown_) {
        engine::Log::Warning(line);
        unknown_.push_back(line);
        lastUnknown_ = line;
    }
    return chosen;
}

void Bot::Press(engine::Button& button, const std::string& screen) {
    auto at = view_.PressPoint(button);
    if (!at) return;
    Pointer(engine::PointerKind::Down, *at);
    releasePending_ = true;
    releaseAt_ = *at;
    framesSincePress_ = 0;
    attempts_.NotePress(button.GetObject().Name());
    presses_.push_back(screen + ": " + button.GetObject().Name());
}

void Bot::LiftFinger() {
    if (!fingerDown_) return;
    Pointer(engine::PointerKind::Up, fingerAt_);
    fingerDown_ = false;
}

void Bot::Pointer(engine::PointerKind kind, const engine::Vector2& screenPoint) {
    const engine::Vector2 screen = engine::Input::ScreenSize();
    engine::Vector2 window = engine::InputControl::WindowSize();
    if (window.x <= 0.0f || window.y <= 0.0f) window = screen;
    const engine::Vector2 windowPixel(screenPoint.x * window.x / screen.x, (screen.y - screenPoint.y) * window.y / screen.y);
    engine::InputControl::WindowPointerEvent(kind, windowPixel);
}
