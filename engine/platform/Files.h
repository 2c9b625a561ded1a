#pragma once
// Whole-file text reads and crash-safe writes. Nothing here throws: failures return false or
// nullopt and, when asked, a message naming the file.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Files {
  public:
    // The whole content of a regular file, or nullopt when it is missing or unreadable.
    static std::optional<std::string> ReadText(const std::filesystem::path& path,
                                               std::string* error = nullptr);
    // Replaces the file so that a crash leaves either the old or the new content: writes a uniquely
    // named "<path>.tmp-..." sibling, syncs it, renames it over path and syncs the folder.
    // Creates missing parent folders. On failure the old file is untouched and the temporary removed.
    static bool WriteTextAtomic(const std::filesystem::path& path, std::string_view text,
                                std::string* error = nullptr);

    // Removes the temporaries that interrupted WriteTextAtomic calls on path left behind (a kill
    // between writing and renaming): "<path>.tmp-<pid>-..." siblings whose process is gone.
    // Returns how many were removed.
    static int RemoveStaleTemporaries(const std::filesystem::path& path);

    // True when something (file or folder) exists at path.
    static bool Exists(const std::filesystem::path& path);
    // Removes a file or empty folder; true when nothing is left at path (also when nothing was there).
    static bool Remove(const std::filesystem::path& path, std::string* error = nullptr);
    // Renames from to to, replacing a file at to.
    static bool Rename(const std::filesystem::path& from, const std::filesystem::path& to,
                       std::string* error = nullptr);
    // Creates the folder and its missing parents; true when the folder exists afterwards.
    static bool CreateDirectories(const std::filesystem::path& path, std::string* error = nullptr);

    // Test seam: called by WriteTextAtomic after the temporary file is written and synced, just
    // before the rename. Returning false makes the write fail there, as a crash at that point would.
    using BeforeRenameHook = std::function<bool(const std::filesystem::path& temporaryPath)>;
    static void SetBeforeRenameHookForTests(BeforeRenameHook hook);
};

}  // namespace engine
