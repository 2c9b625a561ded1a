/*
 * Puts short-lived words and texts on a layer over the play field and keeps a list of what was
 * spawned. BuildInterface prepares the layer, a parent for each kind, the marker spots and the
 * templates. Each spawn call clones a template through Spawn, then gives the clone's component its
 * text and path. Spawning is refused while the layer is off, so ActivateTab must come first, and
 * DeactivateTab empties both parents and the list. ActiveTexts reads the live objects instead, so
 * it can hold fewer entries than the list.
 */
#include "game/ui/PerfectScoringUI.h"

#include <algorithm>
#include <map>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/math/Random.h"
#include "engine/platform/Json.h"
#include "engine/platform/Resources.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/data/GameData.h"
#include "game/flow/GameManager.h"
#include "game/ui/FloatingPerfect.h"
#include "game/ui/FloatingScore.h"
#include "game/ui/HudContent.h"
#include "game/ui/ScreenParts.h"

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace {

// The English text of a localization key from the shipped table: what a word shows before the
// kit has applied its table (and in tests without the kit).
std::string EnglishOf(const std::string& key) {
    // Read and parsed on the first call, then kept for the rest of the run. If the file is absent
    // or does not parse to an array, the map stays empty and lookups return their key.
    static const std::map<std::string, std::string> english = [] {
        std::map<std::string, std::string> out;
        auto text = engine::Resources::LoadText("kit/localization.json");
        auto parsed = text ? engine::ParseJson(*text) : std::nullopt;
        // Rows without a string code and a string English text are skipped. When a code occurs
        // twice, the later row wins.
        if (parsed && parsed->is_array())
            for (const auto& row : *parsed)
                if (row.is_object() && row.contains("code") && row.contains("en") && row["code"].is_string() &&
                    row["en"].is_string())
                    out[row["code"].get<std::string>()] = row["en"].get<std::string>();
        return out;
    }();
    auto it = english.find(key);
    // An unknown key comes back as itself, so the player sees the key and not a blank.
    return it == english.end() ? key : it->second;
}

// A bold two-layer label: the object's own text is the shadow, a child a little higher the front.
engine::Text& TwoLayerText(engine::Object& root, float fontSize, const Vector2& size, engine::Text** front) {
    engine::RectTransform& rect = root.AddComponent<engine::RectTransform>();
    rect.Place(Vector2(0.5f, 0.5f), size);
    engine::Text& shadow = root.AddComponent<engine::Text>();
    shadow.fontSize = fontSize;
    shadow.fontStyle = engine::FontStyle::Bold;
    shadow.alignment = engine::TextAnchor::MiddleCenter;
    shadow.raycastTarget = false;
    shadow.color = Vector4(0.0f, 0.0f, 0.0f, 0.6f);
    // The front is a child of the shadow's object, so moving or scaling the root carries both
    // layers together.
    engine::Object& top = root.GetScene().CreateObject("Front", &root);
    engine::RectTransform& topRect = top.AddComponent<engine::RectTransform>();
    topRect.Stretch();
    // The lift follows the font size: at size 100 the front sits 7 units higher, which leaves the
    // shadow visible under it.
    topRect.anchoredPosition = Vector2(0.0f, fontSize * 0.07f);
    engine::Text& text = top.AddComponent<engine::Text>();
    text.fontSize = fontSize;
    text.fontStyle = engine::FontStyle::Bold;
    text.alignment = engine::TextAnchor::MiddleCenter;
    text.raycastTarget = false;
    text.effect = engine::TextEffect::Outline;
    text.effectColor = Vector4(0.07f, 0.12f, 0.26f, 0.55f);
    *front = &text;
    // The shadow is returned so the caller can recolour it. The front goes out through the pointer
    // argument, which must not be null.
    return shadow;
}

}  // namespace

// ---------------------------------------------------------------- building

void PerfectScoringUI::BuildInterface(engine::Object& canvas) {
    const HudContent& content = HudContent::ShippedOrDefaults();
    const HudContent::Perfects& look = content.perfects;
    engine::Object& tab = ScreenParts::Fill(canvas, "PerfectScoringLayer").GetObject();
    perfectTab = &tab;
    // Words and texts have separate parents so that a new praise word can clear the old one
    // without removing texts that are still rising.
    scoreParent = &ScreenParts::Fill(tab, "FloatingTexts").GetObject();
    perfectParent = &ScreenParts::Fill(tab, "FloatingWords").GetObject();
    // A spot is an empty rectangle used only for its anchoredPosition. Anchor and pivot are both
    // in the middle, so the numbers from the content are offsets from the layer's centre, the same
    // origin the clones use.
    auto spot = [&](const char* name, const Vector2& at) {
        engine::RectTransform& r = ScreenParts::Rect(tab, name, Vector2(0.5f, 0.5f), Vector2(10.0f), at);
        r.pivot = Vector2(0.5f, 0.5f);
        return engine::Ref<engine::RectTransform>(&r);
    };
    perfectAppearenceSpot = spot("PerfectAppearSpot", look.perfectAppearenceSpot);
    perfectBaseSpot = spot("PerfectBaseSpot", look.perfectBaseSpot);
    perfectFinishSpot = spot("PerfectFinishSpot", look.perfectFinishSpot);
    scoreFlowFinish = spot("ScoreFlowFinish", look.scoreFlowFinish);
    // The three lists are matched by index: entry i of each belongs to multiplier i + 2.
    perfectWords = look.perfectWords;
    forwardPerfectColors = look.forwardPerfectColors;
    backPerfectColors = look.backPerfectColors;

    // The template builder captures copies of these values, so it does not depend on this
    // function's locals once the function has returned.
    const HudContent::FloatingPerfectTimers perfectTimers = content.floatingPerfect;
    const float perfectSize = look.perfectFontSize;
    perfectTemplate = engine::MakeTemplate("FloatingPerfect", [perfectTimers, perfectSize](engine::Object& root) {
        engine::Text* front = nullptr;
        TwoLayerText(root, perfectSize, Vector2(1000.0f, perfectSize * 1.6f), &front);
        FloatingPerfect& word = root.AddComponent<FloatingPerfect>();
        word.forwardText = front;
        word.fadeTimer = perfectTimers.fadeTimer;
        word.fadePause = perfectTimers.fadePause;
        word.sizeIncrTimer = perfectTimers.sizeIncrTimer;
        word.maxSizeMult = perfectTimers.maxSizeMult;
        word.baseSizeMult = perfectTimers.baseSizeMult;
    });
    const HudContent::FloatingScoreTimers scoreTimers = content.floatingScore;
    // Makes the builder for scores and for money, which differ only in font size and shadow
    // colour.
    auto floating = [scoreTimers](float fontSize, const Vector4& shadowColour) {
        return [scoreTimers, fontSize, shadowColour](engine::Object& root) {
            engine::Text* front = nullptr;
            engine::Text& shadow = TwoLayerText(root, fontSize, Vector2(900.0f, fontSize * 1.6f), &front);
            // Replaces the black shadow that TwoLayerText sets.
            shadow.color = shadowColour;
            FloatingScore& text = root.AddComponent<FloatingScore>();
            text._text = &shadow;
            text._forwardText = front;
            text.growUpTimer = scoreTimers.growUpTimer;
            text.fadePause = scoreTimers.fadePause;
            text.moveUpTimer = scoreTimers.moveUpTimer;
        };
    };
    // The template names are used later: ActiveTexts reports an object as money only if it is
    // called "FloatingMoney", and any other text as a score.
    scoreTemplate = engine::MakeTemplate("FloatingScore", floating(look.scoreFontSize, Vector4(0.07f, 0.12f, 0.26f, 0.7f)));
    // Money shows gold under its white front.
    moneyTemplate = engine::MakeTemplate("FloatingMoney", floating(look.moneyFontSize, ScreenParts::GoldRim()));
    tab.SetActive(false);
}

// Without a GameManager the two game references are left as they were, yet the component still
// counts as initialized. A missing camera is tolerated too, as WorldToCanvasPosition looks for the
// main one again.
void PerfectScoringUI::Initialize() {
    if (GameManager* gm = GameManager::instance()) {
        gameData = gm->gameData;
        gameCore = gm->gameCore;
    }
    camera = engine::Camera::Main();
    initialized_ = true;
}

// ---------------------------------------------------------------- the layer

void PerfectScoringUI::ActivateTab() {
    if (engine::Object* tab = perfectTab.Get()) tab->SetActive(true);
}

void PerfectScoringUI::DeactivateTab() {
    // Cleared before switching off, so no half-finished text comes back when the layer is next
    // activated.
    ClearScreen();
    if (engine::Object* tab = perfectTab.Get()) tab->SetActive(false);
}

bool PerfectScoringUI::IsTabOn() const {
    const engine::Object* tab = perfectTab.Get();
    return tab && tab->ActiveSelf();
}

void PerfectScoringUI::DestroyChildren(engine::Object* parent) {
    if (!parent) return;
    // The loop walks its own copy of the child list, so changes to the parent's list during
    // destruction cannot disturb it.
    const std::vector<engine::Object*> children = parent->transform.Children();
    for (engine::Object* child : children) {
        // Gone from the screen at once; the object itself at the end of the frame.
        engine::Destroy(child);
        child->SetActive(false);
    }
}

void PerfectScoringUI::ClearScreen() {
    // The record of spawns restarts along with the screen.
    spawned.clear();
    DestroyChildren(perfectParent.Get());
    DestroyChildren(scoreParent.Get());
}

// Returns null when the template or the parent is missing, and callers then stop without recording
// anything.
engine::Object* PerfectScoringUI::Spawn(const engine::TemplateRef& t, engine::Object* parent) {
    if (!t || !parent) return nullptr;
    const engine::Object* tab = perfectTab.Get();
    // The clone takes the layer's rotation so that it lies in the layer's plane.
    return &engine::Instantiate(t, Vector3(0.0f), tab ? tab->transform.Rotation() : engine::kIdentity, parent);
}

engine::Vector2 PerfectScoringUI::SpotOf(const engine::Ref<engine::RectTransform>& spot) {
    const engine::RectTransform* r = spot.Get();
    return r ? r->anchoredPosition : Vector2(0.0f);
}

// ---------------------------------------------------------------- perfect words

void PerfectScoringUI::SpawnFloatingPerfect(int perfectMult) {
    // The check for an empty list also protects the random pick below, which needs at least one
    // word.
    if (!IsTabOn() || perfectWords.empty()) return;
    // Must come before Spawn, or the new word would be removed with the old one.
    DestroyChildren(perfectParent.Get());
    engine::Object* word = Spawn(perfectTemplate, perfectParent.Get());
    if (!word) return;
    // Multipliers up to 2 give index 0, and 5 gives index 3. With a list of four words, 6 gives
    // index 4, which is past the end and takes the random branch.
    const int i = std::max(perfectMult, 2) - 2;
    std::string key;
    // White on black remains when a colour list is too short for the word's index, or empty.
    Vector4 front{1.0f}, back{0.0f, 0.0f, 0.0f, 1.0f};
    if (i < static_cast<int>(perfectWords.size())) {
        key = perfectWords[static_cast<size_t>(i)];
        if (i < static_cast<int>(forwardPerfectColors.size())) front = forwardPerfectColors[static_cast<size_t>(i)];
        if (i < static_cast<int>(backPerfectColors.size())) back = backPerfectColors[static_cast<size_t>(i)];
    } else {
        // The index is valid because Range leaves out its upper bound.
        key = perfectWords[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(perfectWords.size())))];
        if (!forwardPerfectColors.empty()) front = forwardPerfectColors.back();
        if (!backPerfectColors.empty()) back = backPerfectColors.back();
    }
    if (FloatingPerfect* floating = word->GetComponent<FloatingPerfect>()) {
        if (auto* rect = word->GetComponent<engine::RectTransform>()) rect->anchoredPosition = SpotOf(perfectAppearenceSpot);
        // The shipped English text is the fallback for a key without a translation, and the key
        // itself is the last resort.
        const std::string shown = ScreenParts::Localized(key, EnglishOf(key));
        floating->SetPerfect(shown, SpotOf(perfectFinishSpot), SpotOf(perfectBaseSpot), SpotOf(perfectAppearenceSpot),
                             front, back);
        spawned.push_back({"perfect", shown, perfectMult, Vector3(0.0f)});
    }
}

// ---------------------------------------------------------------- floating texts

engine::Vector3 PerfectScoringUI::WorldToCanvasPosition(const engine::Vector3& worldPoint) const {
    const engine::Camera* view = camera.Get();
    if (!view) view = engine::Camera::Main();
    const engine::Object* tab = perfectTab.Get();
    const engine::RectTransform* layer = tab ? tab->GetComponent<engine::RectTransform>() : nullptr;
    // With no camera or no layer the answer is the layer's pivot point, so a text still appears,
    // only not over its world point.
    if (!view || !layer) return Vector3(0.0f);
    const Vector3 viewport = view->WorldToViewportPoint(worldPoint);
    const Vector2 size = layer->Size();
    const Vector2 pivot = layer->pivot;
    // Viewport coordinates run from 0 to 1 across the view. They are scaled to the layer and
    // shifted so that the pivot is zero: on a layer 1000 wide with pivot 0.5, viewport x 0.75
    // becomes 750 - 500 = 250.
    return Vector3(viewport.x * size.x - size.x * pivot.x, viewport.y * size.y - size.y * pivot.y, 0.0f);
}

void PerfectScoringUI::SpawnText(const engine::TemplateRef& t, const char* kind, const std::string& text,
                                 const engine::Vector3& worldPoint) {
    if (!IsTabOn()) return;
    // Converted once, at spawn. The text is given a fixed start on the layer and not the world
    // point, so it does not follow an object that moves on.
    const Vector3 at = WorldToCanvasPosition(worldPoint);
    engine::Object* object = Spawn(t, scoreParent.Get());
    if (!object) return;
    if (FloatingScore* floating = object->GetComponent<FloatingScore>()) {
        floating->SetScore(text, Vector2(at.x, at.y), SpotOf(scoreFlowFinish));
        spawned.push_back({kind, text, 0, worldPoint});
    }
}

void PerfectScoringUI::SpawnFloatingScore(const std::string& text, const engine::Vector3& worldPoint) {
    SpawnText(scoreTemplate, "score", text, worldPoint);
}

void PerfectScoringUI::SpawnFloatingMoney(const std::string& text, const engine::Vector3& worldPoint) {
    // The sign is added before the shared path, so the spawn list holds the text with its "+".
    SpawnText(moneyTemplate, "money", "+" + text, worldPoint);
}

// ---------------------------------------------------------------- read access

std::vector<PerfectScoringUI::FloatingText> PerfectScoringUI::ActiveTexts() const {
    std::vector<FloatingText> out;
    // A destroyed child stays in its parent's list until the end of the frame, so children that
    // are switched off or waiting for destruction are left out.
    auto alive = [](const engine::Object* o) { return o && o->ActiveSelf() && !o->IsDestroyQueued(); };
    if (const engine::Object* words = perfectParent.Get())
        for (const engine::Object* child : words->transform.Children())
            if (alive(child))
                if (const FloatingPerfect* w = child->GetComponent<FloatingPerfect>())
                    out.push_back({"perfect", w->Word(), w->FrontColour(), w->BackColour(), w->Position(), w->Scale(), w->Age()});
    if (const engine::Object* texts = scoreParent.Get())
        for (const engine::Object* child : texts->transform.Children())
            if (alive(child))
                if (const FloatingScore* s = child->GetComponent<FloatingScore>())
                    out.push_back({child->Name() == "FloatingMoney" ? "money" : "score", s->Text(), s->FrontColour(),
                                   s->BackColour(), s->Position(), s->Scale(), s->Age()});
    return out;
}
