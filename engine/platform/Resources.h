#pragma once
// Text resources shipped with the game, read from the content folder (Paths::ContentFolder).
#include <optional>
#include <string>

namespace engine {

class Resources {
  public:
    // The text of <content folder>/<name>; name is relative and may hold subfolders
    // ("config/GameConfig_x.json"). Nullopt (logged) for a missing file or an unsafe name.
    static std::optional<std::string> LoadText(const std::string& name);
    // True when name is relative, not empty and never climbs out with "..".
    static bool IsSafeName(const std::string& name);
};

}  // namespace engine
