#pragma once
// Where the game keeps its persistent data and finds its shipped text resources.
#include <filesystem>
#include <string>

namespace engine {

class Paths {
  public:
    // The persistent data folder, created on first use. Resolved in this order: SetDataFolder
    // (the app's --data-dir), env BACKSWING_DATA_DIR, SDL's preference path for "Backswing"
    // (which honours XDG_DATA_HOME). Empty when none can be resolved or created (logged).
    static std::filesystem::path DataFolder();
    // Sets the data folder explicitly; an empty path clears the override.
    static void SetDataFolder(const std::filesystem::path& folder);

    // The folder of shipped text resources: SetContentFolder, else env BACKSWING_CONTENT_DIR, else
    // the installed layout <executable folder>/../share/backswing/content when it exists, else
    // <executable folder>/content when it exists, else the source tree's content folder (a
    // development build run from its build tree). Found relative to the executable first, an
    // installed or moved game never reads the source tree.
    static std::filesystem::path ContentFolder();
    // Sets the content folder explicitly; an empty path clears the override.
    static void SetContentFolder(const std::filesystem::path& folder);

    // The folder holding the running executable (empty if unknown).
    static std::filesystem::path ExecutableFolder();
};

}  // namespace engine
