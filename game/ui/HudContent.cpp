/*
 * Turns the interface's JSON tuning into a HudContent, refusing anything malformed instead of
 * repairing it. Parse opens a Section for each named object, and that helper checks member names,
 * types and ranges while copying values out. The first problem throws a ContentError, so a
 * half-filled result never reaches a caller. Shipped parses the shipped file and keeps the result
 * for later calls; ShippedOrDefaults wraps it and falls back to built-in values when the content
 * is refused.
 */
#include "game/ui/HudContent.h"

#include <cstdio>
#include <optional>
#include <set>

#include "engine/platform/Log.h"
#include "game/data/ShippedJson.h"
#include "game/data/TuningLoader.h"

namespace {

// Reads the members of one section, refusing unknown ones.
class Section {
public:
    // Keeps a pointer into root, not a copy, so root must outlive the Section. Presence is checked
    // before the lookup, which makes every section opened this way mandatory.
    Section(const engine::json& root, const std::string& name, const std::string& file) : file_(file), name_(name) {
        if (!root.contains(name)) Fail("is missing");
        value_ = &root[name];
        if (!value_->is_object()) Fail("must be an object");
    }
    // Never returns. With file "a.json", section "Flash" and field "flashTimer" the text starts:
    // a.json: "Flash.flashTimer". Without a field the quotes hold the section name alone.
    [[noreturn]] void Fail(const std::string& why, const std::string& field = "") const {
        throw ContentError(file_ + ": \"" + name_ + (field.empty() ? "" : "." + field) + "\" " + why);
    }
    // Catches misspelt members. ReadColour and ReadSpot pass over an absent field in silence, so
    // without this check a typo would just leave the old value in place.
    void Known(std::initializer_list<const char*> names) const {
        std::set<std::string> known(names.begin(), names.end());
        for (auto it = value_->begin(); it != value_->end(); ++it)
            if (!known.count(it.key())) Fail("has an unknown member \"" + it.key() + "\"");
    }
    template <class T>
    void Read(const char* field, T& out) const {
        std::string why;
        if (!engine::ReadOptionalField(*value_, field, out, &why)) Fail(why);
    }
    void Timer(const char* field, float& out, float min = 0.0f) const {
        Read(field, out);
        // Written as a negated >= so that NaN, which fails every comparison, is refused too. Both
        // ends are allowed, and the test covers whatever out holds after the read, including a
        // value it had before.
        if (!(out >= min) || out > 10.0f) {
            char range[64];
            std::snprintf(range, sizeof range, "must lie between %g and 10 seconds", static_cast<double>(min));
            Fail(range, field);
        }
    }
    // Needs exactly four components within 0 to 1; a colour written in bytes, such as [255, 0, 0,
    // 255], fails on its first number.
    engine::Vector4 Colour(const engine::json& c, const std::string& field) const {
        if (!c.is_array() || c.size() != 4) Fail("must be a colour of four numbers", field);
        engine::Vector4 out;
        for (int i = 0; i < 4; ++i) {
            if (!c[i].is_number()) Fail("must be a colour of four numbers", field);
            out[i] = c[i].get<float>();
            if (out[i] < 0.0f || out[i] > 1.0f) Fail("must hold values from 0 to 1", field);
        }
        return out;
    }
    void ReadColour(const char* field, engine::Vector4& out) const {
        if (value_->contains(field)) out = Colour((*value_)[field], field);
    }
    // Unlike ReadColour, this one requires the field. Errors name the entry, for example
    // "backPerfectColors[2]".
    void ReadColours(const char* field, std::vector<engine::Vector4>& out) const {
        if (!value_->contains(field)) Fail("is missing", field);
        const engine::json& list = (*value_)[field];
        if (!list.is_array()) Fail("must be a list of colours", field);
        // The file's list replaces the earlier content; without clearing, the new colours would be
        // appended to it.
        out.clear();
        for (size_t i = 0; i < list.size(); ++i) out.push_back(Colour(list[i], std::string(field) + "[" + std::to_string(i) + "]"));
    }
    void ReadSpot(const char* field, engine::Vector2& out) const {
        if (!value_->contains(field)) return;
        const engine::json& p = (*value_)[field];
        // The size test comes before the indexing and short-circuits, so p[0] and p[1] are looked
        // at only in a list of two.
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            Fail("must be a position of two numbers", field);
        out = engine::Vector2(p[0].get<float>(), p[1].get<float>());
    }
    const engine::json& Value() const { return *value_; }

private:
    std::string file_, name_;
    const engine::json* value_ = nullptr;
};

}  // namespace

// The order matters: Parse stores each layout at its name's index here, so "boss" lands in
// layouts[2].
const std::array<const char*, 4>& HudContent::LayoutNames() {
    static const std::array<const char*, 4> names{"normal", "easy", "boss", "oneStage"};
    return names;
}

HudContent HudContent::Parse(const engine::json& value, const std::string& file) {
    if (!value.is_object()) throw ContentError(file + ": must be an object");
    HudContent out;
    {
        // The "//" key leaves room for a note at the top level only; inside a section, Known would
        // refuse it.
        const std::set<std::string> sections{"//", "PerfectScoringUI", "FloatingPerfect", "FloatingScore", "FeverUI",
                                             "Flash", "LevelProgressUI", "OnBoardingBar", "SettingsUI"};
        for (auto it = value.begin(); it != value.end(); ++it)
            if (!sections.count(it.key())) throw ContentError(file + ": unknown section \"" + it.key() + "\"");
    }
    {
        Section s(value, "PerfectScoringUI", file);
        s.Known({"perfectWords", "forwardPerfectColors", "backPerfectColors", "perfectAppearenceSpot", "perfectBaseSpot",
                 "perfectFinishSpot", "scoreFlowFinish", "perfectFontSize", "scoreFontSize", "moneyFontSize"});
        Perfects& p = out.perfects;
        s.Read("perfectWords", p.perfectWords);
        if (p.perfectWords.empty()) s.Fail("must hold at least one word", "perfectWords");
        // An empty word is refused by its index, so the faulty entry can be found in the list.
        for (size_t i = 0; i < p.perfectWords.size(); ++i)
            if (p.perfectWords[i].empty()) s.Fail("must not be empty", "perfectWords[" + std::to_string(i) + "]");
        s.ReadColours("forwardPerfectColors", p.forwardPerfectColors);
        s.ReadColours("backPerfectColors", p.backPerfectColors);
        for (const char* field : {"forwardPerfectColors", "backPerfectColors"}) {
            const auto& list = std::string(field) == "forwardPerfectColors" ? p.forwardPerfectColors : p.backPerfectColors;
            // Each word index must also be valid in both colour lists: five words with four
            // colours fail, while spare colours pass. The words therefore have to be read first.
            if (list.size() < p.perfectWords.size())
                s.Fail("holds " + std::to_string(list.size()) + " colours for " + std::to_string(p.perfectWords.size()) +
                           " words",
                       field);
        }
        s.ReadSpot("perfectAppearenceSpot", p.perfectAppearenceSpot);
        s.ReadSpot("perfectBaseSpot", p.perfectBaseSpot);
        s.ReadSpot("perfectFinishSpot", p.perfectFinishSpot);
        s.ReadSpot("scoreFlowFinish", p.scoreFlowFinish);
        // Each field name is paired with a pointer to its member, so the three sizes share one
        // read and one range check.
        for (auto [field, size] : {std::pair{"perfectFontSize", &p.perfectFontSize}, std::pair{"scoreFontSize", &p.scoreFontSize},
                                   std::pair{"moneyFontSize", &p.moneyFontSize}}) {
            s.Read(field, *size);
            if (*size < 20.0f || *size > 300.0f) s.Fail("must lie between 20 and 300", field);
        }
    }
    {
        Section s(value, "FloatingPerfect", file);
        s.Known({"fadeTimer", "fadePause", "sizeIncrTimer", "maxSizeMult", "baseSizeMult"});
        FloatingPerfectTimers& f = out.floatingPerfect;
        // Durations start at 0.01 so they cannot be zero, while the pause below may be.
        s.Timer("fadeTimer", f.fadeTimer, 0.01f);
        s.Timer("fadePause", f.fadePause);
        s.Timer("sizeIncrTimer", f.sizeIncrTimer, 0.01f);
        s.Read("maxSizeMult", f.maxSizeMult);
        s.Read("baseSizeMult", f.baseSizeMult);
        if (f.baseSizeMult <= 0.0f) s.Fail("must be above 0", "baseSizeMult");
    }
    {
        Section s(value, "FloatingScore", file);
        s.Known({"growUpTimer", "fadePause", "moveUpTimer"});
        FloatingScoreTimers& f = out.floatingScore;
        s.Timer("growUpTimer", f.growUpTimer, 0.01f);
        s.Timer("fadePause", f.fadePause);
        s.Timer("moveUpTimer", f.moveUpTimer, 0.01f);
        // The rise lasts moveUpTimer - growUpTimer: without it a text would jump to its end.
        if (f.moveUpTimer <= f.growUpTimer) s.Fail("must be longer than growUpTimer", "moveUpTimer");
    }
    {
        Section s(value, "FeverUI", file);
        s.Known({"feverAddingColor", "feverOnColor", "scaleChangingTimer", "colorChangingTimer", "baseScale"});
        Fever& f = out.fever;
        s.ReadColour("feverAddingColor", f.feverAddingColor);
        s.ReadColour("feverOnColor", f.feverOnColor);
        s.Timer("scaleChangingTimer", f.scaleChangingTimer, 0.01f);
        s.Timer("colorChangingTimer", f.colorChangingTimer, 0.01f);
        if (s.Value().contains("baseScale")) {
            const engine::json& b = s.Value()["baseScale"];
            if (!b.is_array() || b.size() != 3) s.Fail("must be three numbers", "baseScale");
            // Components are written straight into the result as they are checked. A bad third
            // number throws, and the partly changed scale is discarded with the whole object.
            for (int i = 0; i < 3; ++i) {
                if (!b[i].is_number()) s.Fail("must be three numbers", "baseScale");
                f.baseScale[i] = b[i].get<float>();
            }
        }
    }
    {
        Section s(value, "Flash", file);
        s.Known({"flashTimer", "startColor", "finishColor"});
        s.Timer("flashTimer", out.flash.flashTimer, 0.01f);
        s.ReadColour("startColor", out.flash.startColor);
        s.ReadColour("finishColor", out.flash.finishColor);
    }
    {
        Section s(value, "LevelProgressUI", file);
        s.Known({"layouts"});
        if (!s.Value().contains("layouts") || !s.Value()["layouts"].is_object()) s.Fail("must be an object", "layouts");
        const engine::json& layouts = s.Value()["layouts"];
        for (auto it = layouts.begin(); it != layouts.end(); ++it) {
            bool known = false;
            for (const char* name : LayoutNames()) known = known || it.key() == name;
            if (!known) s.Fail("has an unknown layout \"" + it.key() + "\"", "layouts");
        }
        // The loop above refuses extra layouts and this one refuses missing ones, so the file must
        // hold exactly the names in LayoutNames.
        for (size_t i = 0; i < LayoutNames().size(); ++i) {
            const std::string name = LayoutNames()[i];
            if (!layouts.contains(name)) s.Fail("is missing", "layouts." + name);
            // A nested Section reuses the same checks with layouts as its root. The longer file
            // text keeps the full path in errors, as in: a.json: LevelProgressUI.layouts:
            // "boss.stripes".
            Section l(layouts, name, file + ": LevelProgressUI.layouts");
            l.Known({"stripes", "points", "fill", "current", "next", "badge"});
            Layout& layout = out.layouts[i];
            l.Read("stripes", layout.stripes);
            l.Read("points", layout.points);
            if (layout.stripes < 1 || layout.stripes > kMaxZones)
                l.Fail("must lie between 1 and " + std::to_string(kMaxZones), "stripes");
            // Stripes are capped at kMaxZones while points must reach at least that number, so an
            // accepted layout never has fewer points than stripes.
            if (layout.points < kMaxZones)
                l.Fail("holds " + std::to_string(layout.points) + " points for levels of up to " + std::to_string(kMaxZones) +
                           " zones",
                       "points");
            l.ReadColour("fill", layout.fill);
            l.ReadColour("current", layout.current);
            l.ReadColour("next", layout.next);
            l.Read("badge", layout.badge);
            // The match is exact and case-sensitive, so "Crown" is refused.
            if (layout.badge != "none" && layout.badge != "crown" && layout.badge != "star")
                l.Fail("must be \"none\", \"crown\" or \"star\"", "badge");
        }
    }
    {
        Section s(value, "OnBoardingBar", file);
        s.Known({"fill", "hintKey", "hintFallback"});
        s.ReadColour("fill", out.onBoarding.fill);
        s.Read("hintKey", out.onBoarding.hintKey);
        s.Read("hintFallback", out.onBoarding.hintFallback);
        // Only the key is mandatory; an empty hintFallback is accepted.
        if (out.onBoarding.hintKey.empty()) s.Fail("must not be empty", "hintKey");
    }
    {
        Section s(value, "SettingsUI", file);
        s.Known({"switchSeconds"});
        s.Timer("switchSeconds", out.settingsSwitchSeconds, 0.01f);
    }
    return out;
}

const HudContent& HudContent::Shipped() {
    static std::optional<HudContent> shipped;
    // If reading or parsing throws, the optional stays empty and the next call tries again. After
    // a success the same object is returned each time, so references to it stay valid.
    if (!shipped) shipped = Parse(ReadShippedJson(kFile), kFile);
    return *shipped;
}

// Only ContentError is handled here; other exceptions pass through. The load is retried on each
// call, but the error is logged just once.
const HudContent& HudContent::ShippedOrDefaults() {
    try {
        return Shipped();
    } catch (const ContentError& e) {
        static bool logged = false;
        if (!logged) engine::Log::Error(std::string("Interface values not loaded: ") + e.what());
        logged = true;
        // Built on the first failure. Only the word and colour lists are filled in, with one entry
        // each, which keeps Parse's rule that every word has a colour in both lists.
        static const HudContent defaults = [] {
            HudContent d;
            d.perfects.perfectWords = {"perfect_word_1"};
            d.perfects.forwardPerfectColors = {engine::Vector4(1.0f)};
            d.perfects.backPerfectColors = {engine::Vector4(0.0f, 0.0f, 0.0f, 1.0f)};
            return d;
        }();
        return defaults;
    }
}
