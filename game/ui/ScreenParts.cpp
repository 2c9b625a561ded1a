/*
 * Builds the pieces of a screen as child objects under the parent the caller gives, and returns
 * the component or object the caller goes on to configure. Rect and Fill create the object and its
 * RectTransform. Panel puts an Image on a Rect, Disc and Shape narrow Panel down, and the cards,
 * buttons and icons are assembled from these. Composite pieces create their layers from back to
 * front, so the order of the calls is part of the look. The text helpers look a key up first and
 * then upper-case it or fill it in. Nothing is remembered between calls.
 */
#include "game/ui/ScreenParts.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/kit/localization/QuilloKitLocalization.h"
#include "game/kit/localization/TextCase.h"
#include "game/ui/PlayIcon.h"
#include "game/ui/PressFeedback.h"

using QuilloKitSpace::QuilloKitLocalization;
using engine::Vector2;
using engine::Vector4;

// Up to 1 the factor multiplies the channels. Above 1 the part over 1 is the share of the way to
// white, so 1.25 on Gold (1, 0.8, 0.2) gives (1, 0.85, 0.4), and 2 or more gives plain white.
engine::Vector4 ScreenParts::Shade(const Vector4& c, float factor) {
    if (factor <= 1.0f) return {c.x * factor, c.y * factor, c.z * factor, c.w};
    const float t = std::min(1.0f, factor - 1.0f);
    return {c.x + (1.0f - c.x) * t, c.y + (1.0f - c.y) * t, c.z + (1.0f - c.z) * t, c.w};
}

// The object is created in the parent's own scene, so the parent must already belong to one. The
// caller gets a reference into that object, not something to delete.
engine::RectTransform& ScreenParts::Rect(engine::Object& parent, const std::string& name, Vector2 anchor, Vector2 size,
                                         Vector2 position) {
    engine::Object& o = parent.GetScene().CreateObject(name, &parent);
    engine::RectTransform& rt = o.AddComponent<engine::RectTransform>();
    rt.Place(anchor, size, position);
    return rt;
}

// Takes no size because it follows the parent: a face built this way keeps matching its card or
// button when the root is resized.
engine::RectTransform& ScreenParts::Fill(engine::Object& parent, const std::string& name) {
    engine::Object& o = parent.GetScene().CreateObject(name, &parent);
    engine::RectTransform& rt = o.AddComponent<engine::RectTransform>();
    rt.Stretch();
    return rt;
}

engine::Image& ScreenParts::Panel(engine::Object& parent, const std::string& name, Vector2 anchor, Vector2 size,
                                  Vector2 position, const Vector4& colour, float radius) {
    engine::Image& image = Rect(parent, name, anchor, size, position).GetObject().AddComponent<engine::Image>();
    image.color = colour;
    image.cornerRadius = radius;
    // Bases, gloss bands and icons lie on or around buttons and would catch the press meant for
    // them. Faces, backdrops and press areas must take presses, so they add their own Image
    // instead of coming through here.
    image.raycastTarget = false;
    return image;
}

engine::Image& ScreenParts::Disc(engine::Object& parent, const std::string& name, Vector2 anchor, float diameter,
                                 Vector2 position, const Vector4& colour) {
    // A square whose corner radius is half its side is a circle; a diameter of 170 gets a radius
    // of 85.
    return Panel(parent, name, anchor, Vector2(diameter), position, colour, diameter * 0.5f);
}

engine::Image& ScreenParts::Shape(engine::Object& parent, const std::string& name, Vector2 anchor, Vector2 size,
                                  Vector2 position, const Vector4& colour, std::vector<Vector2> points) {
    // The corner radius stays at its default of 0, since the outline comes from the points alone.
    engine::Image& image = Panel(parent, name, anchor, size, position, colour);
    image.shape = std::move(points);
    return image;
}

// Unlike Panel this leaves raycastTarget at its default, which is what lets the image hold presses
// back.
engine::Image& ScreenParts::Backdrop(engine::Object& parent, const std::string& name, const Vector4& colour) {
    engine::Image& image = Fill(parent, name).GetObject().AddComponent<engine::Image>();
    image.color = colour;
    return image;
}

// The returned image is the face, a child of the holder and a sibling of the shadow. Content
// belongs on the face, but showing or hiding the whole card means switching the holder, the parent
// of the returned image's object.
engine::Image& ScreenParts::Card(engine::Object& parent, const std::string& name, Vector2 anchor, Vector2 size,
                                 Vector2 position) {
    // One holder for the shadow and the face, so the card shows and hides as one object.
    engine::Object& holder = Rect(parent, name, anchor, size, position).GetObject();
    // The shadow is a darker copy a little lower: depth without blur.
    Panel(holder, name + " shadow", Vector2(0.5f, 0.5f), size, Vector2(0.0f, -18.0f), Vector4(0.0f, 0.02f, 0.1f, 0.35f),
          64.0f);
    // Created after the shadow so that it lies over it; only the strip the shadow is lowered by
    // stays visible.
    engine::Image& card = Fill(holder, name + " face").GetObject().AddComponent<engine::Image>();
    card.color = Cream();
    card.cornerRadius = 64.0f;
    // A card takes presses, so a tap on it never falls through to the scene below.
    // A thin lighter rim at the top reads as a bevel.
    Panel(card.GetObject(), name + " rim", Vector2(0.5f, 1.0f), Vector2(size.x - 80.0f, 10.0f), Vector2(0.0f, -14.0f),
          Vector4(1.0f, 1.0f, 1.0f, 0.7f), 5.0f);
    return card;
}

// The base is a sibling of the face, while gloss and title are children of the face. All three
// insets follow from width: with 800 the gloss is 740 wide and the title's box 760, so a long
// title wraps before it reaches the rounded ends.
engine::Text& ScreenParts::Ribbon(engine::Object& card, const std::string& name, const std::string& title,
                                  const Vector4& colour, float width) {
    const Vector2 size(width, 170.0f);
    Panel(card, name + " base", Vector2(0.5f, 1.0f), size, Vector2(0.0f, -12.0f), Shade(colour, 0.72f), 48.0f);
    engine::Image& face = Panel(card, name, Vector2(0.5f, 1.0f), size, Vector2(0.0f, 0.0f), colour, 48.0f);
    Panel(face.GetObject(), name + " gloss", Vector2(0.5f, 1.0f), Vector2(width - 60.0f, 54.0f), Vector2(0.0f, -26.0f),
          Vector4(1.0f, 1.0f, 1.0f, 0.22f), 27.0f);
    return Caption(face.GetObject(), name + " title", title, Vector2(0.5f, 0.5f), Vector2(width - 40.0f, 160.0f),
                   Vector2(0.0f, 4.0f), kHeading);
}

engine::Text& ScreenParts::Caption(engine::Object& parent, const std::string& name, const std::string& text,
                                   Vector2 anchor, Vector2 size, Vector2 position, float fontSize,
                                   engine::TextAnchor alignment) {
    engine::Text& label = Rect(parent, name, anchor, size, position).GetObject().AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.fontStyle = engine::FontStyle::Bold;
    label.alignment = alignment;
    label.horizontalOverflow = engine::HorizontalOverflow::Wrap;
    label.color = Cream();
    label.effect = engine::TextEffect::Outline;
    label.effectColor = Ink();
    // The outline grows with the text but never gets thinner than 2.5 units. At kHeading (76) it
    // is 76 * 0.045 = 3.42; at kCaption (46) the product is 2.07, so the floor applies.
    label.effectDistance = Vector2(std::max(2.5f, fontSize * 0.045f), -std::max(2.5f, fontSize * 0.045f));
    return label;
}

// Starts as a Caption and takes back only the colour and the effect, so a change to the font style
// or wrapping in Caption reaches labels too.
engine::Text& ScreenParts::Label(engine::Object& parent, const std::string& name, const std::string& text,
                                 Vector2 anchor, Vector2 size, Vector2 position, float fontSize,
                                 engine::TextAnchor alignment) {
    engine::Text& label = Caption(parent, name, text, anchor, size, position, fontSize, alignment);
    label.color = Ink();
    label.effect = engine::TextEffect::None;
    return label;
}

// The root object carries the Button and the press feedback; base, face and caption are its
// children. label may be null, and what it receives is a pointer to the scene's own Text, valid
// only as long as that object lives.
engine::Button& ScreenParts::LabelledButton(engine::Object& parent, const std::string& name, const std::string& text,
                                            Vector2 anchor, Vector2 size, Vector2 position, const Vector4& colour,
                                            float fontSize, engine::Text** label, float iconSpace) {
    // The button's own object carries the base, so the whole button sinks together when pressed.
    engine::RectTransform& root = Rect(parent, name, anchor, size, position);
    engine::Object& o = root.GetObject();
    // Half the height makes the ends full half circles; base and face share the radius so that
    // their edges run parallel.
    const float radius = size.y * 0.5f;
    Panel(o, name + " base", Vector2(0.5f, 0.5f), size, Vector2(0.0f, -14.0f), Shade(colour, 0.68f), radius);
    engine::Image& face = Fill(o, name + " face").GetObject().AddComponent<engine::Image>();
    face.color = colour;
    face.cornerRadius = radius;
    // Sized from the height so that it stays clear of the round ends: a 600 x 190 button gets a
    // band 467 wide and 57 high, with a radius of 28.5 that rounds its ends fully.
    Panel(face.GetObject(), name + " gloss", Vector2(0.5f, 1.0f), Vector2(size.x - size.y * 0.7f, size.y * 0.3f),
          Vector2(0.0f, -size.y * 0.12f), Vector4(1.0f, 1.0f, 1.0f, 0.25f), size.y * 0.15f);
    engine::Button& button = o.AddComponent<engine::Button>();
    // The pressed tint goes to the face alone; the base keeps its darker shade.
    button.targetGraphic = engine::Ref<engine::Graphic>(&face);
    button.colors.pressedColor = Vector4(0.88f, 0.88f, 0.88f, 1.0f);
    o.AddComponent<PressFeedback>();
    // With an icon the caption's box starts right of it (icons sit about 100 units in, 100 wide).
    const float left = iconSpace > 0.0f ? iconSpace + 85.0f : 20.0f;
    // Width and offset together put the box's left edge at left. For a 600 wide button with
    // iconSpace 60, left is 145, the width 415 and the offset 52.5, so the box runs from 145 to
    // 560. Without an icon the margins are 20 on both sides and the offset is 0. Change the two
    // expressions together, or the caption drifts off.
    engine::Text& caption = Caption(o, name + " label", text, Vector2(0.5f, 0.5f),
                                    Vector2(size.x - left - 20.0f - (iconSpace > 0.0f ? 20.0f : 0.0f), size.y),
                                    Vector2((left - 20.0f - (iconSpace > 0.0f ? 20.0f : 0.0f)) * 0.5f, 4.0f), fontSize);
    caption.horizontalOverflow = engine::HorizontalOverflow::Wrap;
    // A caption that wraps to more lines than the button is high is still drawn in full instead of
    // losing lines.
    caption.verticalOverflow = engine::VerticalOverflow::Overflow;
    if (label) *label = &caption;
    return button;
}

// Layered like LabelledButton but without a caption. An icon added to the returned button's object
// comes after the face and therefore lies on top of it.
engine::Button& ScreenParts::RoundButton(engine::Object& parent, const std::string& name, Vector2 anchor,
                                         float diameter, Vector2 position, const Vector4& colour) {
    engine::RectTransform& root = Rect(parent, name, anchor, Vector2(diameter), position);
    engine::Object& o = root.GetObject();
    Disc(o, name + " base", Vector2(0.5f, 0.5f), diameter, Vector2(0.0f, -12.0f), Shade(colour, 0.68f));
    engine::Image& face = Fill(o, name + " face").GetObject().AddComponent<engine::Image>();
    face.color = colour;
    face.cornerRadius = diameter * 0.5f;
    Panel(face.GetObject(), name + " gloss", Vector2(0.5f, 1.0f), Vector2(diameter * 0.56f, diameter * 0.22f),
          Vector2(0.0f, -diameter * 0.1f), Vector4(1.0f, 1.0f, 1.0f, 0.25f), diameter * 0.11f);
    engine::Button& button = o.AddComponent<engine::Button>();
    button.targetGraphic = engine::Ref<engine::Graphic>(&face);
    button.colors.pressedColor = Vector4(0.88f, 0.88f, 0.88f, 1.0f);
    o.AddComponent<PressFeedback>();
    return button;
}

engine::Button& ScreenParts::TextButton(engine::Object& parent, const std::string& name, const std::string& text,
                                        Vector2 anchor, Vector2 size, Vector2 position, float fontSize,
                                        engine::Text** label) {
    engine::RectTransform& root = Rect(parent, name, anchor, size, position);
    engine::Object& o = root.GetObject();
    // An invisible plate takes the press over the whole thumb-sized area.
    engine::Image& area = o.AddComponent<engine::Image>();
    // Only the alpha is 0: the image stays enabled, because it is what receives the press.
    area.color = Vector4(1.0f, 1.0f, 1.0f, 0.0f);
    engine::Button& button = o.AddComponent<engine::Button>();
    o.AddComponent<PressFeedback>();
    engine::Text& caption = Caption(o, name + " label", text, Vector2(0.5f, 0.5f), size, Vector2(0.0f), fontSize);
    caption.color = Shade(Cream(), 0.92f);
    // The tint has to go to the caption, as tinting the invisible plate would show nothing.
    button.targetGraphic = engine::Ref<engine::Graphic>(&caption);
    if (label) *label = &caption;
    return button;
}

engine::Object& ScreenParts::CoinIcon(engine::Object& parent, const std::string& name, Vector2 anchor, float size,
                                      Vector2 position) {
    // The rim is the root and the other parts are its children, so moving or hiding the returned
    // object takes the whole coin along. The inner parts sit 3% higher than the rim: at size 100
    // the face leaves 5 units of rim above and 11 below, which gives the coin its thickness.
    engine::Image& rim = Disc(parent, name, anchor, size, position, GoldRim());
    engine::Object& o = rim.GetObject();
    Disc(o, name + " face", Vector2(0.5f, 0.5f), size * 0.84f, Vector2(0.0f, size * 0.03f), Gold());
    Disc(o, name + " shine", Vector2(0.5f, 0.5f), size * 0.6f, Vector2(0.0f, size * 0.03f), Shade(Gold(), 1.25f));
    Panel(o, name + " slot", Vector2(0.5f, 0.5f), Vector2(size * 0.13f, size * 0.42f), Vector2(0.0f, size * 0.03f),
          GoldRim(), size * 0.065f);
    return o;
}

// The triangle's weight lies a third of the way across its box. At size 100 the box is 86 wide, so
// that is about 14 units left of the centre, and the shift moves it back by 8.
engine::Image& ScreenParts::PlayTriangle(engine::Object& parent, const std::string& name, Vector2 anchor, float size,
                                         Vector2 position, const Vector4& colour) {
    // The centre of the box lies inside the triangle, so the fan draws it whole; shifted right a
    // little so it looks centred (its weight sits left of the box centre).
    return Shape(parent, name, anchor, Vector2(size * 0.86f, size), position + Vector2(size * 0.08f, 0.0f), colour,
                 {{0.0f, 0.0f}, {1.0f, 0.5f}, {0.0f, 1.0f}});
}

engine::Object& ScreenParts::GearIcon(engine::Object& parent, const std::string& name, Vector2 anchor, float size,
                                      Vector2 position) {
    // Eight square teeth around a disc: the star with flat tips reads as a gear at thumb size.
    std::vector<Vector2> teeth;
    const int n = 8;
    for (int i = 0; i < n; ++i) {
        // One tooth takes 2 * pi / 8 = 0.785 radians. Its points lie at -0.2, 0.2, 0.26 and 0.52
        // from a, and the next tooth starts at 0.585, so the angles only ever rise. With more than
        // eight teeth the next one would start before 0.52 and the outline would fold back on
        // itself, unless the offsets shrink too.
        const float a = static_cast<float>(i) * 2.0f * engine::kPi / n;
        for (float d : {-0.2f, 0.2f}) teeth.push_back({0.5f + 0.5f * std::cos(a + d), 0.5f + 0.5f * std::sin(a + d)});
        for (float d : {0.26f, 0.52f})
            teeth.push_back({0.5f + 0.36f * std::cos(a + d), 0.5f + 0.36f * std::sin(a + d)});
    }
    engine::Image& gear = Shape(parent, name, anchor, Vector2(size), position, Cream(), teeth);
    // Its radius of 0.38 reaches just past the valleys at 0.36, so the straight edges between the
    // teeth vanish under a round body.
    Disc(gear.GetObject(), name + " body", Vector2(0.5f, 0.5f), size * 0.76f, Vector2(0.0f), Cream());
    // The hole is painted, not cut out: it looks open only on a Sky background.
    Disc(gear.GetObject(), name + " hole", Vector2(0.5f, 0.5f), size * 0.32f, Vector2(0.0f), Sky());
    return gear.GetObject();
}

engine::Object& ScreenParts::PersonIcon(engine::Object& parent, const std::string& name, Vector2 anchor, float size,
                                        Vector2 position, const Vector4& colour) {
    // The box draws nothing itself; it only joins the two parts, so that the caller has one object
    // to place or hide.
    engine::RectTransform& box = Rect(parent, name, anchor, Vector2(size), position);
    // Shoulders and a head with a clear gap between them read as a person at any size.
    Panel(box.GetObject(), name + " body", Vector2(0.5f, 0.0f), Vector2(size * 0.78f, size * 0.4f),
          Vector2(0.0f, size * 0.02f), colour, size * 0.2f);
    Disc(box.GetObject(), name + " head", Vector2(0.5f, 1.0f), size * 0.42f, Vector2(0.0f, -size * 0.04f), colour);
    return box.GetObject();
}

// Tips and notches alternate, starting with a tip straight up at (0.5, 1). Five tips give ten
// points 36 degrees apart, and inner 0.48 puts the notches at a radius of 0.24. With tips at 0 the
// loop does not run, so the division is never reached and the list is empty.
std::vector<Vector2> ScreenParts::StarPoints(int tips, float inner) {
    std::vector<Vector2> points;
    for (int i = 0; i < tips * 2; ++i) {
        const float a = engine::kPi * 0.5f + static_cast<float>(i) * engine::kPi / static_cast<float>(tips);
        const float r = (i % 2 == 0) ? 0.5f : 0.5f * inner;
        points.push_back({0.5f + r * std::cos(a), 0.5f + r * std::sin(a)});
    }
    return points;
}

engine::Image& ScreenParts::Star(engine::Object& parent, const std::string& name, Vector2 anchor, float size,
                                 Vector2 position, const Vector4& colour) {
    return Shape(parent, name, anchor, Vector2(size), position, colour, StarPoints(5, 0.48f));
}

engine::Object& ScreenParts::AdIcon(engine::Object& parent, const std::string& name, Vector2 anchor, float size,
                                    Vector2 position) {
    // The screen is the root and the triangle its child, so both move and hide together.
    engine::Image& screen = Panel(parent, name, anchor, Vector2(size, size * 0.76f), position, Cream(), size * 0.18f);
    PlayTriangle(screen.GetObject(), name + " play", Vector2(0.5f, 0.5f), size * 0.4f, Vector2(0.0f), Violet());
    screen.GetObject().AddComponent<PlayIcon>();
    return screen.GetObject();
}

// The text is the one for the language of the moment; a label filled with it has to be set again
// after a change of language.
std::string ScreenParts::Localized(const std::string& key, const std::string& fallback) {
    if (QuilloKitLocalization::NoLocalizationKey(key)) return fallback;
    return QuilloKitLocalization::GetLocalizedText(key);
}

std::string ScreenParts::LocalizedUpper(const std::string& key, const std::string& fallback) {
    // The language goes along because capitals depend on it: the Turkish i, for one, has a dotted
    // capital. A fallback passes through the same rules.
    return QuilloKitSpace::TextCase::ToUpper(Localized(key, fallback), QuilloKitLocalization::currentLanguage);
}

std::string ScreenParts::LocalizedWith(const std::string& key, const std::string& fallback, const std::string& value) {
    std::string text = Localized(key, fallback);
    // The search resumes behind the inserted value, so a value that itself contains "{0}" cannot
    // keep the loop going. For "Level {0}" and "5" the mark is found at 6, the text becomes "Level
    // 5", and the search from 7 finds nothing. A text without the mark comes back unchanged,
    // without the value.
    for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size()))
        text.replace(at, 3, value);
    return text;
}

std::string ScreenParts::LevelCaption(int level) { return LocalizedWith("level", "Level {0}", std::to_string(level)); }
