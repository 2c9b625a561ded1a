#pragma once
// The in-play layer of floating words and texts: the praise word of a perfect hit (one at a time,
// its word and colours by the streak), and texts that rise from a point of the world (hit
// notices, speed-ups, money). The game flow decides what to show; this places and animates it.
// Nothing is spawned while the layer is off.
#include "engine/core/RecentList.h"
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/math/Math.h"

namespace engine {
class Camera;
class Object;
class RectTransform;
}  // namespace engine

class GameCore;
class GameData;

class PerfectScoringUI : public engine::Component {
public:
    // --- scene objects (BuildInterface sets them from content/hud.json) ---
    engine::Ref<engine::Object> perfectTab;
    engine::TemplateRef perfectTemplate, scoreTemplate, moneyTemplate;
    engine::Ref<engine::Object> perfectParent, scoreParent;
    engine::Ref<engine::RectTransform> perfectAppearenceSpot, perfectBaseSpot, perfectFinishSpot, scoreFlowFinish;
    // Praise words (localization keys), in order of rising multiplier, with their front and
    // shadow colours.
    std::vector<std::string> perfectWords;
    std::vector<engine::Vector4> forwardPerfectColors, backPerfectColors;

    // Builds the layer, its spots and the three templates under the canvas, off (scene build).
    void BuildInterface(engine::Object& canvas);
    // Takes gameData, gameCore and the main camera.
    void Initialize();
    bool IsInitialized() const { return initialized_; }

    // Switches the layer on.
    void ActivateTab();
    // ClearScreen, then switches the layer off.
    void DeactivateTab();
    bool IsTabOn() const;
    // Removes every floating word and text at once.
    void ClearScreen();
    // The praise word for a streak multiplier: word max(mult, 2) - 2 of the list and its colours;
    // past the list a random word in the last colours. Replaces the word on screen.
    void SpawnFloatingPerfect(int perfectMult);
    // A text rising from a world point (money texts get "+" in front).
    void SpawnFloatingScore(const std::string& text, const engine::Vector3& worldPoint);
    void SpawnFloatingMoney(const std::string& text, const engine::Vector3& worldPoint);
    // The layer position (canvas units, from the layer's pivot) of a world point, through the
    // camera's viewport.
    engine::Vector3 WorldToCanvasPosition(const engine::Vector3& worldPoint) const;

    // --- what is on screen, for tests and the debug console ---
    struct FloatingText {
        std::string kind;  // "perfect", "score" or "money"
        std::string text;  // as shown (colour tags included)
        engine::Vector4 front, back;
        engine::Vector2 position;
        float scale = 0.0f;
        float age = 0.0f;  // game seconds since it appeared
    };
    // The floating words and texts alive now, words first.
    std::vector<FloatingText> ActiveTexts() const;
    // What was spawned since the screen was last cleared, in order (a word lives 0.8 s and gives
    // way to the next, so tests of a whole streak read this).
    struct Spawned {
        std::string kind;             // "perfect", "score" or "money"
        std::string text;             // as shown
        int perfectMult = 0;          // for words: the multiplier asked for
        engine::Vector3 worldPoint{0.0f};  // for texts: where it rose from
    };
    engine::RecentList<Spawned> spawned;

private:
    engine::Object* Spawn(const engine::TemplateRef& t, engine::Object* parent);
    void SpawnText(const engine::TemplateRef& t, const char* kind, const std::string& text,
                   const engine::Vector3& worldPoint);
    static void DestroyChildren(engine::Object* parent);
    static engine::Vector2 SpotOf(const engine::Ref<engine::RectTransform>& spot);

    bool initialized_ = false;
    engine::Ref<GameData> gameData;
    engine::Ref<GameCore> gameCore;
    engine::Ref<engine::Camera> camera;
    std::vector<std::string> wordFallbacks_;
};
