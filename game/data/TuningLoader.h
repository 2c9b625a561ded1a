#pragma once
// Loads the shipped tuning content (content/tuning.json) into GameData once at start. Shipped
// content is ours: any problem (missing file, bad JSON, unknown key, wrong type, a divisor below 1)
// throws ContentError naming the file and the field, and start-up stops.
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class GameData;

// A broken shipped content file; what() names the file and the field.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TuningLoader {
public:
    // The shipped tuning file, relative to the content folder.
    static constexpr const char* kTuningFile = "tuning.json";

    // Reads <content folder>/<fileName> and applies it to data.
    static void Load(GameData& data, const std::string& fileName = kTuningFile);
    // Applies tuning text to data; fileName only names the file in errors.
    static void Apply(GameData& data, std::string_view text, const std::string& fileName);
    // Checks the values that other code divides by or steps with; throws ContentError.
    static void Validate(const GameData& data, const std::string& fileName);
    // Every field name a tuning file may set.
    static std::vector<std::string> TunableFields();
};
