#include "game/ui/ScreenParts.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/kit/localization/QuilloKitLocalization.h"
#include "game/kit/localization/TextCase.h"

using QuilloKitSpace::QuilloKitLocalization;

engine::RectTransform& ScreenParts::Rect(engine::Object& parent, const std::string& name, engine::Vector2 anchor,
                                         engine::Vector2 size, engine::Vector2 position) {
    engine::Object& o = parent.GetScene().CreateObject(name, &parent);
    engine::RectTransform& rt = o.AddComponent<engine::RectTransform>();
    rt.Place(anchor, size, position);
    return rt;
}

engine::RectTransform& ScreenParts::Fill(engine::Object& parent, const std::string& name) {
    engine::Object& o = parent.GetScene().CreateObject(name, &parent);
    engine::RectTransform& rt = o.AddComponent<engine::RectTransform>();
    rt.Stretch();
    return rt;
}

engine::Image& ScreenParts::Panel(engine::Object& parent, const std::string& name, engine::Vector2 anchor,
                                  engine::Vector2 size, engine::Vector2 position, const engine::Vector4& colour,
                                  float radius) {
    engine::Image& image = Rect(parent, name, anchor, size, position).GetObject().AddComponent<engine::Image>();
    image.color = colour;
    image.cornerRadius = radius;
    return image;
}

engine::Image& ScreenParts::Backdrop(engine::Object& parent, const std::string& name, const engine::Vector4& colour) {
    engine::Image& image = Fill(parent, name).GetObject().AddComponent<engine::Image>();
    image.color = colour;
    return image;
}

engine::Text& ScreenParts::Caption(engine::Object& parent, const std::string& name, const std::string& text,
                                   engine::Vector2 anchor, engine::Vector2 size, engine::Vector2 position,
                                   float fontSize, engine::TextAnchor alignment) {
    engine::Text& label = Rect(parent, name, anchor, size, position).GetObject().AddComponent<engine::Text>();
    label.text = text;
    label.fontSize = fontSize;
    label.fontStyle = engine::FontStyle::Bold;
    label.alignment = alignment;
    label.color = Cream();
    label.effect = engine::TextEffect::Outline;
    label.effectColor = Ink();
    label.effectDistance = engine::Vector2(fontSize * 0.04f, -fontSize * 0.04f);
    return label;
}

engine::Button& ScreenParts::LabelledButton(engine::Object& parent, const std::string& name, const std::string& text,
                                            engine::Vector2 anchor, engine::Vector2 size, engine::Vector2 position,
                                            const engine::Vector4& colour, float fontSize, engine::Text** label) {
    // A darker plate a little lower gives the button some depth without art.
    engine::Image& shade = Panel(parent, name + " shade", anchor, size, position + engine::Vector2(0.0f, -12.0f),
                                 engine::Vector4(colour.x * 0.6f, colour.y * 0.6f, colour.z * 0.6f, colour.w),
                                 size.y * 0.5f);
    shade.raycastTarget = false;
    engine::Image& face = Panel(parent, name, anchor, size, position, colour, size.y * 0.5f);
    engine::Button& button = face.GetObject().AddComponent<engine::Button>();
    button.targetGraphic = engine::Ref<engine::Graphic>(&face);
    engine::Text& caption = Caption(face.GetObject(), name + " label", text, engine::Vector2(0.5f, 0.5f), size,
                                    engine::Vector2(0.0f), fontSize);
    if (label) *label = &caption;
    return button;
}

std::string ScreenParts::Localized(const std::string& key, const std::string& fallback) {
    if (QuilloKitLocalization::NoLocalizationKey(key)) return fallback;
    return QuilloKitLocalization::GetLocalizedText(key);
}

std::string ScreenParts::LocalizedUpper(const std::string& key, const std::string& fallback) {
    return QuilloKitSpace::TextCase::ToUpper(Localized(key, fallback), QuilloKitLocalization::currentLanguage);
}

std::string ScreenParts::LevelCaption(int level) {
    std::string caption = Localized("level", "Level {0}");
    const std::string number = std::to_string(level);
    for (size_t at = caption.find("{0}"); at != std::string::npos; at = caption.find("{0}", at + number.size()))
        caption.replace(at, 3, number);
    return caption;
}
