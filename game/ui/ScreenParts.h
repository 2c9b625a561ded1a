#pragma once
// The game's interface look in one place (docs/ui.md describes it): the palette, the type scale,
// the safe margins, and builders for the pieces every screen is made of - rounded cards with a
// ribbon, big thumb buttons that press down and spring back, pills, and icons drawn from shapes.
// Positions and sizes are canvas units of the 1080-wide reference (the canvas matches width).
// Texts come from the localization table with an English fallback.
#include <string>
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/TextLayout.h"

namespace engine {
class Button;
class Image;
class Object;
class RectTransform;
class Text;
}  // namespace engine

class ScreenParts {
public:
    // --- palette (linear 0..1, straight alpha) ---
    static engine::Vector4 Ink() { return {0.07f, 0.12f, 0.26f, 1.0f}; }        // outlines, text on light cards
    static engine::Vector4 Cream() { return {1.0f, 0.98f, 0.93f, 1.0f}; }       // captions on colour, cards
    static engine::Vector4 Sunflower() { return {1.0f, 0.77f, 0.15f, 1.0f}; }   // play, progress, highlights
    static engine::Vector4 Leaf() { return {0.27f, 0.76f, 0.33f, 1.0f}; }       // go on: next, continue
    static engine::Vector4 Coral() { return {0.95f, 0.36f, 0.31f, 1.0f}; }      // failure, restart
    static engine::Vector4 Sky() { return {0.2f, 0.62f, 0.96f, 1.0f}; }         // secondary: skins, shop, settings
    static engine::Vector4 Violet() { return {0.55f, 0.33f, 0.95f, 1.0f}; }     // rewarded offers (an ad plays)
    static engine::Vector4 Gold() { return {1.0f, 0.8f, 0.2f, 1.0f}; }          // coins
    static engine::Vector4 GoldRim() { return {0.85f, 0.55f, 0.05f, 1.0f}; }    // the coin's rim and slot
    static engine::Vector4 Mist() { return {0.84f, 0.87f, 0.93f, 1.0f}; }       // empty tracks, dots to come
    static engine::Vector4 Veil() { return {0.03f, 0.06f, 0.17f, 0.62f}; }      // behind full screens
    // A colour darkened (factor < 1) or lightened towards white (factor > 1), alpha kept.
    static engine::Vector4 Shade(const engine::Vector4& colour, float factor);

    // --- type scale (em heights in canvas units) ---
    static constexpr float kDisplay = 132.0f;  // the level caption on the main screen, big numbers
    static constexpr float kTitle = 100.0f;    // ribbons of full screens
    static constexpr float kHeading = 76.0f;   // primary button captions, coin totals
    static constexpr float kBody = 58.0f;      // secondary buttons, hints
    static constexpr float kCaption = 46.0f;   // small labels, percentages
    // --- safe margins: nothing that matters sits in the notch band or over the home bar ---
    static constexpr float kSafeTop = 110.0f;
    static constexpr float kSafeBottom = 120.0f;
    // The top edge of the row of the settings gear and the coin counter: just below the safe
    // margin, or below the level bar while that is up (the dragon offer, bridges), so they never
    // overlap.
    static constexpr float kHudRowTop = 150.0f;
    static constexpr float kHudRowTopUnderBar = 260.0f;
    static float HudRowTop(bool levelBarShown) { return levelBarShown ? kHudRowTopUnderBar : kHudRowTop; }
    // --- thumb sizes ---
    static constexpr float kPrimaryHeight = 190.0f;  // 9.5 mm at 540 px on a phone of 6 cm width
    static constexpr float kSecondaryHeight = 140.0f;
    static constexpr float kRoundButton = 170.0f;

    // --- objects (position and size in canvas units) ---
    // A rectangle anchored at one point of the parent (0,0 bottom left .. 1,1 top right).
    static engine::RectTransform& Rect(engine::Object& parent, const std::string& name, engine::Vector2 anchor,
                                       engine::Vector2 size, engine::Vector2 position = engine::Vector2(0.0f));
    // A rectangle filling its parent.
    static engine::RectTransform& Fill(engine::Object& parent, const std::string& name);
    // A solid or rounded panel (radius in canvas units; 0: square). Panels do not take presses.
    static engine::Image& Panel(engine::Object& parent, const std::string& name, engine::Vector2 anchor,
                                engine::Vector2 size, engine::Vector2 position, const engine::Vector4& colour,
                                float radius = 0.0f);
    // A disc of the given diameter.
    static engine::Image& Disc(engine::Object& parent, const std::string& name, engine::Vector2 anchor,
                               float diameter, engine::Vector2 position, const engine::Vector4& colour);
    // A shape (points in fractions of its rectangle, see engine::Image::shape).
    static engine::Image& Shape(engine::Object& parent, const std::string& name, engine::Vector2 anchor,
                                engine::Vector2 size, engine::Vector2 position, const engine::Vector4& colour,
                                std::vector<engine::Vector2> points);
    // A full-screen panel that also keeps presses off the scene below it.
    static engine::Image& Backdrop(engine::Object& parent, const std::string& name, const engine::Vector4& colour);
    // A light card with a soft shadow; the card's object is returned (children go on it).
    static engine::Image& Card(engine::Object& parent, const std::string& name, engine::Vector2 anchor,
                               engine::Vector2 size, engine::Vector2 position);
    // A coloured ribbon with a title across the top edge of a card; the title label is returned.
    static engine::Text& Ribbon(engine::Object& card, const std::string& name, const std::string& title,
                                const engine::Vector4& colour, float width);
    // A bold caption with an outline in Ink, centred in its rectangle unless told otherwise.
    static engine::Text& Caption(engine::Object& parent, const std::string& name, const std::string& text,
                                 engine::Vector2 anchor, engine::Vector2 size, engine::Vector2 position, float fontSize,
                                 engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
    // A bold label in Ink without an outline (text on light cards).
    static engine::Text& Label(engine::Object& parent, const std::string& name, const std::string& text,
                               engine::Vector2 anchor, engine::Vector2 size, engine::Vector2 position, float fontSize,
                               engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
    // A big rounded thumb button: a darker base under the face, a gloss band, a centred caption,
    // and the press feedback (down on press, spring back). The caption label is returned through
    // label; iconSpace leaves room on the left of the caption for an icon (canvas units).
    static engine::Button& LabelledButton(engine::Object& parent, const std::string& name, const std::string& text,
                                          engine::Vector2 anchor, engine::Vector2 size, engine::Vector2 position,
                                          const engine::Vector4& colour, float fontSize, engine::Text** label = nullptr,
                                          float iconSpace = 0.0f);
    // A round button with room for an icon (children go on the returned button's object).
    static engine::Button& RoundButton(engine::Object& parent, const std::string& name, engine::Vector2 anchor,
                                       float diameter, engine::Vector2 position, const engine::Vector4& colour);
    // A quiet text-only control (declines, skips): Cream caption, no plate but a press area.
    static engine::Button& TextButton(engine::Object& parent, const std::string& name, const std::string& text,
                                      engine::Vector2 anchor, engine::Vector2 size, engine::Vector2 position,
                                      float fontSize, engine::Text** label = nullptr);

    // --- icons drawn from shapes (size is the icon's square in canvas units) ---
    // A gold coin with rim, face and slot.
    static engine::Object& CoinIcon(engine::Object& parent, const std::string& name, engine::Vector2 anchor,
                                    float size, engine::Vector2 position);
    // A right-pointing triangle (play).
    static engine::Image& PlayTriangle(engine::Object& parent, const std::string& name, engine::Vector2 anchor,
                                       float size, engine::Vector2 position, const engine::Vector4& colour);
    // A gear: a disc with eight teeth and a hole (settings).
    static engine::Object& GearIcon(engine::Object& parent, const std::string& name, engine::Vector2 anchor,
                                    float size, engine::Vector2 position);
    // A character's bust: head and shoulders (skins, next character).
    static engine::Object& PersonIcon(engine::Object& parent, const std::string& name, engine::Vector2 anchor,
                                      float size, engine::Vector2 position, const engine::Vector4& colour);
    // A five-point star.
    static engine::Image& Star(engine::Object& parent, const std::string& name, engine::Vector2 anchor, float size,
                               engine::Vector2 position, const engine::Vector4& colour);
    // The points of a star with n tips (outer radius 0.5, inner radius 0.5 * inner, fractions).
    static std::vector<engine::Vector2> StarPoints(int tips, float inner);
    // The ad mark: a rounded screen with a play triangle (controls that play an advertisement).
    static engine::Object& AdIcon(engine::Object& parent, const std::string& name, engine::Vector2 anchor, float size,
                                  engine::Vector2 position);

    // --- texts ---
    // The table's text for key in the current language, or fallback when the table has no such
    // key yet (before the kit applied its configuration, or in tests without the kit).
    static std::string Localized(const std::string& key, const std::string& fallback);
    // The same, upper-cased in the current language's rules (big captions and controls).
    static std::string LocalizedUpper(const std::string& key, const std::string& fallback);
    // A localized text with every "{0}" replaced by value.
    static std::string LocalizedWith(const std::string& key, const std::string& fallback, const std::string& value);
    // The "level" caption with the level number put in for {0} ("Level 5").
    static std::string LevelCaption(int level);
};
