/*
 * Turns a JSON index of patch names into rendered clips and hands them to an AudioManager. Two
 * tables that pair a field name with a member pointer drive the whole path: the field lists are
 * derived from them, FromIndex checks and renders by those lists, and ApplyTo writes through the
 * member pointers. FromIndex rejects unknown keys before it renders anything, then loads the sets
 * and after them the single clips; the first fault throws, so a caller never gets a half-filled
 * result. Shipped keeps one rendered result for later calls.
 */
#include "game/audio/AudioContent.h"

#include <optional>

#include "engine/audio/Synth.h"
#include "engine/audio/SynthPatchLoader.h"
#include "game/audio/AudioManager.h"
#include "game/data/ShippedJson.h"
#include "game/data/TuningLoader.h"

namespace {

using SetMember = std::vector<engine::ClipRef> AudioManager::*;
using SingleMember = engine::ClipRef AudioManager::*;

// The name in a pair is at once the JSON key, the key in `sets` and the link to the manager's
// field. A clip set left out here would be refused by FromIndex as an unknown field and never
// filled by ApplyTo.
const std::vector<std::pair<std::string, SetMember>>& SetMembers() {
    static const std::vector<std::pair<std::string, SetMember>> members{
        {"bitHits", &AudioManager::bitHits},         {"maleHurts", &AudioManager::maleHurts},
        {"femaleHurts", &AudioManager::femaleHurts}, {"wooshs", &AudioManager::wooshs},
        {"targetAttack", &AudioManager::targetAttack}, {"targetHit", &AudioManager::targetHit},
        {"perfects", &AudioManager::perfects}};
    return members;
}

// The same scheme for fields that hold one clip. A name belongs in one of the two tables only,
// because FromIndex expects a list for a set and a plain string here.
const std::vector<std::pair<std::string, SingleMember>>& SingleMembers() {
    static const std::vector<std::pair<std::string, SingleMember>> members{
        {"footstep1", &AudioManager::footstep1},
        {"footstep2", &AudioManager::footstep2},
        {"tap", &AudioManager::tap},
        {"bridgeFall", &AudioManager::bridgeFall},
        {"stageRaise", &AudioManager::stageRaise},
        {"levelPassed1", &AudioManager::levelPassed1},
        {"levelPassed2", &AudioManager::levelPassed2},
        {"backHit", &AudioManager::backHit},
        {"bombExplosion", &AudioManager::bombExplosion},
        {"unlockingCharacter", &AudioManager::unlockingCharacter},
        {"skinUnlocked", &AudioManager::skinUnlocked},
        {"powerUp", &AudioManager::powerUp},
        {"powerUpOver", &AudioManager::powerUpOver},
        {"coinCollect", &AudioManager::coinCollect},
        {"coinsDrop", &AudioManager::coinsDrop},
        {"missHit", &AudioManager::missHit},
        {"buyItem", &AudioManager::buyItem},
        {"chestFall", &AudioManager::chestFall},
        {"chestIntro", &AudioManager::chestIntro},
        {"chestOutro", &AudioManager::chestOutro},
        {"earthQuake", &AudioManager::earthQuake}};
    return members;
}

// Takes one index entry from patch name to patch to samples to clip reference. The caller passes
// in `where`, which starts each message, so a fault can be traced to its file, field and list
// position.
engine::ClipRef Render(const engine::json& entry, const std::string& where) {
    if (!entry.is_string()) throw ContentError(where + " must be the name of a patch file");
    std::string error;
    auto patch = engine::SynthPatchLoader::LoadResource(entry.get<std::string>(), &error);
    if (!patch) throw ContentError(where + ": " + error);
    engine::AudioClip clip = engine::Synth::Render(*patch);
    // A patch can load well and still give no samples; that counts as a fault too, so a mute
    // effect shows up at load and not in play.
    if (clip.Empty()) throw ContentError(where + ": " + entry.get<std::string>() + " renders no sound");
    return engine::MakeClip(std::move(clip));
}

}  // namespace

const std::vector<std::string>& AudioContent::SetFields() {
    // Built on the first call and kept, in the order of the table, so callers may hold on to the
    // reference.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [name, member] : SetMembers()) out.push_back(name);
        return out;
    }();
    return names;
}

const std::vector<std::string>& AudioContent::SingleFields() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const auto& [name, member] : SingleMembers()) out.push_back(name);
        return out;
    }();
    return names;
}

AudioContent AudioContent::FromIndex(const engine::json& index, const std::string& fileName) {
    if (!index.is_object()) throw ContentError(fileName + ": must be an object");
    for (auto it = index.begin(); it != index.end(); ++it) {
        const std::string& key = it.key();
        // Keys that start with "//" act as comments in the JSON. rfind from position 0 can match
        // only at the start: "//note" is skipped, while "tap//" goes on to the check and is
        // refused.
        if (key.rfind("//", 0) == 0) continue;
        bool known = false;
        for (const std::string& f : SetFields()) known = known || f == key;
        for (const std::string& f : SingleFields()) known = known || f == key;
        if (!known) throw ContentError(fileName + ": unknown field \"" + key + "\"");
    }
    AudioContent out;
    for (const std::string& field : SetFields()) {
        const std::string where = fileName + ": \"" + field + "\"";
        if (!index.contains(field)) throw ContentError(where + " is missing");
        const engine::json& list = index[field];
        if (!list.is_array()) throw ContentError(where + " must be a list of patch files");
        if (list.empty()) throw ContentError(where + " must name at least one clip");
        // Creates the entry in the map, then fills it in list order. The second patch of "bitHits"
        // is reported as "bitHits"[1] when it fails.
        std::vector<engine::ClipRef>& clips = out.sets[field];
        for (std::size_t i = 0; i < list.size(); ++i)
            clips.push_back(Render(list[i], fileName + ": \"" + field + "\"[" + std::to_string(i) + "]"));
    }
    for (const std::string& field : SingleFields()) {
        const std::string where = fileName + ": \"" + field + "\"";
        if (!index.contains(field)) throw ContentError(where + " is missing");
        out.singles[field] = Render(index[field], where);
    }
    return out;
}

const AudioContent& AudioContent::Shipped() {
    static std::optional<AudioContent> shipped;
    // When FromIndex throws, `shipped` stays empty and the next call tries again. After a success
    // nothing resets it, so the returned reference stays good.
    if (!shipped) shipped = FromIndex(ReadShippedJson(kIndexFile), kIndexFile);
    return *shipped;
}

// Only collects names: nothing is loaded, and missing fields or entries of the wrong type are
// passed over, so it also copes with an index that FromIndex would refuse. The order is that of
// the field tables, sets before singles, whatever the order of keys in the JSON. A patch named
// twice is listed twice.
std::vector<std::string> AudioContent::PatchFiles(const engine::json& index) {
    std::vector<std::string> out;
    for (const std::string& field : SetFields())
        if (index.contains(field) && index[field].is_array())
            for (const auto& entry : index[field])
                if (entry.is_string()) out.push_back(entry.get<std::string>());
    for (const std::string& field : SingleFields())
        if (index.contains(field) && index[field].is_string()) out.push_back(index[field].get<std::string>());
    return out;
}

void AudioContent::ApplyTo(AudioManager& manager) const {
    // A set with at least one clip is left as it is and not topped up, so a scene that gives one
    // clip of its own keeps just that one. The maps are public and may lack a name; the field then
    // stays empty.
    for (const auto& [name, member] : SetMembers())
        if ((manager.*member).empty())
            if (auto it = sets.find(name); it != sets.end()) manager.*member = it->second;
    for (const auto& [name, member] : SingleMembers())
        if (!(manager.*member))
            if (auto it = singles.find(name); it != singles.end()) manager.*member = it->second;
}
