/*
 * Works out where the game writes its data and where it reads its shipped files. Both lookups go
 * from the most explicit source to the least, and the first that yields a path wins. The two
 * overrides are shared between threads, so they are read and written under one mutex. Nothing else
 * is cached: the environment, SDL and the file system are asked again on each call.
 */
#include "engine/platform/Paths.h"

#include <SDL.h>

#include <cstdlib>
#include <mutex>
#include <system_error>

#include "engine/platform/Log.h"

namespace engine {

namespace {

std::mutex overridesMutex;
std::filesystem::path dataFolderOverride;
std::filesystem::path contentFolderOverride;

// An unset variable and one set to an empty string give the same empty path, which the callers
// take as "try the next source".
std::filesystem::path FromEnv(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') return {};
    return value;
}

std::filesystem::path PrefPath() {
    char* raw = SDL_GetPrefPath("Backswing", "Backswing");
    if (raw == nullptr) {
        Log::Error(std::string("No preference path from SDL: ") + SDL_GetError());
        return {};
    }
    std::string path = raw;
    // SDL allocated the string, so it is freed with SDL_free once it has been copied.
    SDL_free(raw);
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

}  // namespace

std::filesystem::path Paths::DataFolder() {
    std::filesystem::path folder;
    {
        // The lock covers just the copy. Creating folders and logging run after it is released, so
        // a log subscriber that calls back into Paths cannot deadlock on this non-recursive mutex.
        std::lock_guard lock(overridesMutex);
        folder = dataFolderOverride;
    }
    if (folder.empty()) folder = FromEnv("BACKSWING_DATA_DIR");
    if (folder.empty()) folder = PrefPath();
    if (folder.empty()) return {};
    std::error_code error;
    // Creates missing parents too. A folder that already exists is not an error.
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder)) {
        Log::Error("Cannot create the data folder " + folder.string() + ": " +
                   (error ? error.message() : "not a folder"));
        return {};
    }
    return folder;
}

void Paths::SetDataFolder(const std::filesystem::path& folder) {
    std::lock_guard lock(overridesMutex);
    dataFolderOverride = folder;
}

std::filesystem::path Paths::ContentFolder() {
    {
        std::lock_guard lock(overridesMutex);
        if (!contentFolderOverride.empty()) return contentFolderOverride;
    }
    // An override or environment path is returned without checking that it exists; a wrong one
    // shows up when a file is read from it.
    std::filesystem::path folder = FromEnv("BACKSWING_CONTENT_DIR");
    if (!folder.empty()) return folder;
    // With the executable in /opt/game/bin, the candidates are /opt/game/share/backswing/content
    // and then /opt/game/bin/content.
    const std::filesystem::path executable = ExecutableFolder();
    if (!executable.empty()) {
        // cmake/Install.cmake puts the executable in bin/ and the content in share/backswing/.
        for (const std::filesystem::path& candidate :
             {executable.parent_path() / "share" / "backswing" / "content", executable / "content"}) {
            std::error_code error;
            if (std::filesystem::is_directory(candidate, error)) return candidate;
        }
    }
    // Here the name is a macro that the build must define, not the environment variable read
    // above.
    return BACKSWING_CONTENT_DIR;
}

void Paths::SetContentFolder(const std::filesystem::path& folder) {
    std::lock_guard lock(overridesMutex);
    contentFolderOverride = folder;
}

std::filesystem::path Paths::ExecutableFolder() {
    std::error_code error;
    // /proc/self/exe is a Linux link to the running binary. Where it cannot be read the result is
    // empty, and ContentFolder skips its executable-relative candidates.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return executable.parent_path();
}

}  // namespace engine
