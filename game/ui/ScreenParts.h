#pragma once
// Small builders the screens share: interface objects (rectangles, panels, labels, buttons) laid
// out in canvas units of the 1080 x 1920 reference, and texts from the localization table with an
// English fallback. Every screen uses the same palette so the stand-in screens read as one game.
#include <string>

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
    static engine::Vector4 Ink() { return {0.07f, 0.13f, 0.27f, 1.0f}; }          // outlines, dark text
    static engine::Vector4 Cream() { return {1.0f, 0.98f, 0.92f, 1.0f}; }         // captions
    static engine::Vector4 Sunflower() { return {1.0f, 0.78f, 0.16f, 1.0f}; }     // play control, bars
    static engine::Vector4 Leaf() { return {0.3f, 0.78f, 0.35f, 1.0f}; }          // next / continue
    static engine::Vector4 Coral() { return {0.95f, 0.38f, 0.32f, 1.0f}; }        // restart
    static engine::Vector4 Veil() { return {0.04f, 0.08f, 0.2f, 0.6f}; }          // screen backdrops

    // --- objects (position and size in canvas units) ---
    // A rectangle anchored at one point of the parent (0,0 bottom left .. 1,1 top right).
    static engine::RectTransform& Rect(engine::Object& parent, const std::string& name, engine::Vector2 anchor,
                                       engine::Vector2 size, engine::Vector2 position = engine::Vector2(0.0f));
    // A rectangle filling its parent.
    static engine::RectTransform& Fill(engine::Object& parent, const std::string& name);
    // A solid or rounded panel (radius in canvas units; 0: square).
    static engine::Image& Panel(engine::Object& parent, const std::string& name, engine::Vector2 anchor,
                                engine::Vector2 size, engine::Vector2 position, const engine::Vector4& colour,
                                float radius = 0.0f);
    // A full-screen panel that also keeps presses off the scene below it.
    static engine::Image& Backdrop(engine::Object& parent, const std::string& name, const engine::Vector4& colour);
    // A bold caption with an outline in Ink, centred in its rectangle unless told otherwise.
    static engine::Text& Caption(engine::Object& parent, const std::string& name, const std::string& text,
                                 engine::Vector2 anchor, engine::Vector2 size, engine::Vector2 position, float fontSize,
                                 engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter);
    // A rounded button with a centred caption; the caption label is returned through label.
    static engine::Button& LabelledButton(engine::Object& parent, const std::string& name, const std::string& text,
                                          engine::Vector2 anchor, engine::Vector2 size, engine::Vector2 position,
                                          const engine::Vector4& colour, float fontSize, engine::Text** label = nullptr);

    // --- texts ---
    // The table's text for key in the current language, or fallback when the table has no such
    // key yet (before the kit applied its configuration, or in tests without the kit).
    static std::string Localized(const std::string& key, const std::string& fallback);
    // The same, upper-cased in the current language's rules (big captions and controls).
    static std::string LocalizedUpper(const std::string& key, const std::string& fallback);
    // The "level" caption with the level number put in for {0} ("Level 5").
    static std::string LevelCaption(int level);
};
