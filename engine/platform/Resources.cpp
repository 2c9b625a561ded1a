/*
 * Reads shipped text by relative name, checking the name before it is joined to the content
 * folder. A refused name is logged as an error, a failed read as a warning, and both give nullopt.
 */
#include "engine/platform/Resources.h"

#include <filesystem>

#include "engine/platform/Files.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

namespace engine {

bool Resources::IsSafeName(const std::string& name) {
    // A backslash separates folders on Windows but is an ordinary character elsewhere, where
    // "..\\x" would pass as a single part.
    if (name.empty() || name.find('\0') != std::string::npos || name.find('\\') != std::string::npos) {
        return false;
    }
    const std::filesystem::path path(name);
    if (path.is_absolute() || path.has_root_path()) return false;
    // Whole parts are compared, so "a..b" is accepted, while "a/../b" is refused even though it
    // would stay inside.
    for (const auto& part : path) {
        if (part == "..") return false;
    }
    return true;
}

std::optional<std::string> Resources::LoadText(const std::string& name) {
    if (!IsSafeName(name)) {
        Log::Error("Refusing to load the resource \"" + name +
                   "\": names must be relative and stay inside the content folder");
        return std::nullopt;
    }
    std::string why;
    // The check has to come first: joining an absolute path with / would replace the content
    // folder altogether.
    std::optional<std::string> text = Files::ReadText(Paths::ContentFolder() / name, &why);
    if (!text) Log::Warning("Cannot load the resource \"" + name + "\": " + why);
    return text;
}

}  // namespace engine
