#pragma once
// The shipped sound effects: content/audio/clips.json names, for every clip and clip set of the
// AudioManager, the synth patch files that make it. Shipped content fails fast: a missing or
// unknown field, an empty set or a bad patch throws ContentError naming the file and field.
#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/platform/Json.h"

class AudioManager;

class AudioContent {
public:
    static constexpr const char* kIndexFile = "audio/clips.json";

    // Clip sets and single clips by the AudioManager field they fill.
    std::map<std::string, std::vector<engine::ClipRef>> sets;
    std::map<std::string, engine::ClipRef> singles;

    // The field names of the AudioManager's clip sets and single clips.
    static const std::vector<std::string>& SetFields();
    static const std::vector<std::string>& SingleFields();

    // Reads an index (fileName for messages) and renders every patch it names from the content
    // folder. Throws ContentError on any fault.
    static AudioContent FromIndex(const engine::json& index, const std::string& fileName);
    // The shipped clips, loaded and rendered once (throws ContentError when the content is broken).
    static const AudioContent& Shipped();
    // Every patch file the shipped index names, in index order (tools and tests).
    static std::vector<std::string> PatchFiles(const engine::json& index);

    // Fills every clip field of the manager that is still empty.
    void ApplyTo(AudioManager& manager) const;
};
