#include "game/bot/Bot.h"

#include <algorithm>
#include <cctype>
#include "game/balls/BallSpawner.h"
#include "game/world/Level.h"
#include "game/world/PlayZone.h"
#include "game/world/Target.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/ui/Button.h"
#include "game/batter/GameInput.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"

namespace {

// Frames a screen is left to settle (its pop-in) before the first press, and between presses.
constexpr int kSettleFrames = 18;
constexpr int kPressGapFrames = 24;
// Frames off play with no known screen to answer before the controls on screen are taken as an
// unknown screen (longer than the 2 s before a death's screen and the 1.5 s before a level's).
constexpr int kUnknownAfterFrames = 180;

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
    const bool playing = data.boyIsAlive && data.boyIsPlaying && data.BoyCanMove && input && input->IsConnected();
    if (playing) {
        upScreen_ = nullptr;
        idleFrames_ = 0;
        Play();
        return;
    }
    LiftFinger();
    HandleScreens();
}

void Bot::Play() {
    const engine::Vector2 screen = engine::Input::ScreenSize();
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
    const BotAimResult aim = aim_.Decide(*view_.Data());
    // 1.5 dead zones from the resting point: a step every frame, and the drag's anchor comes back
    // to the resting point after each step, so back there he stands.
    const float push = 1.5f * view_.Data()->InpurMinFingerDistanceToMove();
    const engine::Vector2 want = pressAt_ + engine::Vector2(static_cast<float>(aim.side) * push, 0.0f);
    if (want.x != fingerAt_.x || want.y != fingerAt_.y) {
        fingerAt_ = want;
        Pointer(engine::PointerKind::Move, fingerAt_);
    }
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
    s += ", screen " + std::string(upScreen_ ? upScreen_->Name() : "none");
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
    if (idleFrames_ < kUnknownAfterFrames || framesSincePress_ < kPressGapFrames) return;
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
