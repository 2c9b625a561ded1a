#pragma once
// The scene values of the in-play interface, from content/hud.json: perfect words and their
// colours, the floating texts' spots and timers, the fever bar, the flash, the level bar's four
// layouts, the onboarding bar and hint, the settings switches. Shipped content fails fast:
// Parse throws ContentError naming the file and the field.
#include <array>
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/platform/Json.h"

class HudContent {
public:
    static constexpr const char* kFile = "hud.json";
    // The most zones a level has: every bar layout needs a point for each.
    static constexpr int kMaxZones = 3;

    struct Perfects {
        std::vector<std::string> perfectWords;  // localization keys
        std::vector<engine::Vector4> forwardPerfectColors, backPerfectColors;
        engine::Vector2 perfectAppearenceSpot{0.0f, 330.0f}, perfectBaseSpot{0.0f, 430.0f},
            perfectFinishSpot{0.0f, 560.0f}, scoreFlowFinish{0.0f, 260.0f};
        float perfectFontSize = 118.0f, scoreFontSize = 84.0f, moneyFontSize = 84.0f;
    } perfects;
    struct FloatingPerfectTimers {
        float fadeTimer = 0.4f, fadePause = 0.2f, sizeIncrTimer = 0.2f, maxSizeMult = 1.3f, baseSizeMult = 1.0f;
    } floatingPerfect;
    struct FloatingScoreTimers {
        float growUpTimer = 0.4f, fadePause = 0.2f, moveUpTimer = 0.8f;
    } floatingScore;
    struct Fever {
        engine::Vector4 feverAddingColor{1.0f, 0.62f, 0.12f, 1.0f}, feverOnColor{1.0f, 0.2f, 0.25f, 1.0f};
        float scaleChangingTimer = 0.25f, colorChangingTimer = 0.35f;
        engine::Vector3 baseScale{1.0f};
    } fever;
    struct FlashLook {
        float flashTimer = 0.3f;
        engine::Vector4 startColor{1.0f, 1.0f, 1.0f, 0.85f}, finishColor{1.0f, 1.0f, 1.0f, 0.0f};
    } flash;
    struct Layout {
        int stripes = 3, points = 3;
        engine::Vector4 fill{1.0f}, current{1.0f}, next{1.0f};
        std::string badge = "none";  // "none", "crown" (boss), "star" (first level)
    };
    // normal, easy, boss, one-stage.
    std::array<Layout, 4> layouts;
    struct OnBoarding {
        engine::Vector4 fill{1.0f, 0.77f, 0.15f, 1.0f};
        std::string hintKey = "onboarding_hint", hintFallback = "Drag to move and turn";
    } onBoarding;
    float settingsSwitchSeconds = 0.18f;

    // The values in value (fileName for messages); throws ContentError on any fault.
    static HudContent Parse(const engine::json& value, const std::string& fileName);
    // The shipped file, read once (throws ContentError when it is broken or missing).
    static const HudContent& Shipped();
    // The shipped values, or the built-in ones (with an error line) when the file is broken:
    // for builders that must not stop a scene (start-up has already refused broken content).
    static const HudContent& ShippedOrDefaults();
    // The layout names in the order of `layouts`.
    static const std::array<const char*, 4>& LayoutNames();
};
