/*
 * Keeps one lazily created temporary folder for the process and builds the shared fuzzing steps on
 * it. Folder makes the directory on its first call and registers its removal, and Init and
 * ClearFolder reach the path through that call, so neither needs it to exist beforehand. A failure
 * to create, clear or write ends in Fail, which aborts instead of throwing.
 */
#include "fuzz/FuzzEnvironment.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include <unistd.h>

#include "engine/platform/Device.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

namespace fuzz {

namespace {

std::filesystem::path& FolderStorage() {
    static std::filesystem::path folder;
    return folder;
}

// Runs on normal exit only: abort skips it, so the folder of a failed run stays on disk.
void RemoveFolderAtExit() {
    std::error_code ignored;
    if (!FolderStorage().empty()) std::filesystem::remove_all(FolderStorage(), ignored);
}

}  // namespace

const std::filesystem::path& FuzzEnvironment::Folder() {
    std::filesystem::path& folder = FolderStorage();
    if (folder.empty()) {
        std::error_code error;
        std::filesystem::path base = std::filesystem::temp_directory_path(error);
        if (error) base = "/tmp";
        std::string pattern = (base / "backswing-fuzz-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so it needs the string's own buffer, and
        // pattern then holds the real path.
        if (mkdtemp(pattern.data()) == nullptr) Fail("cannot create a temporary folder under " + base.string());
        folder = pattern;
        // FolderStorage's static path was constructed before this registration, so the handler
        // runs before that path is destroyed.
        std::atexit(RemoveFolderAtExit);
    }
    return folder;
}

void FuzzEnvironment::Init() {
    static bool done = false;
    if (done) return;
    done = true;
    // Loaders log every bad input; thousands of inputs a second must not flood the terminal.
    engine::Log::SetStderrEnabled(false);
    // The device's locale must not decide what a run covers.
    engine::Device::OverrideSystemLanguage(engine::SystemLanguage::English);
    engine::Paths::SetDataFolder(Folder());
}

void FuzzEnvironment::ClearFolder() {
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), error)) {
        std::filesystem::remove_all(entry.path(), error);
        if (error) Fail("cannot clear " + entry.path().string() + ": " + error.message());
    }
    if (error) Fail("cannot list " + Folder().string() + ": " + error.message());
}

void FuzzEnvironment::WriteBytes(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size) {
    std::error_code error;
    std::filesystem::create_directories(path.parent_path(), error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (size > 0) out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Closing flushes the buffer first, so the check below catches a late write error as well as a
    // failed open.
    out.close();
    if (!out) Fail("cannot write " + path.string());
}

void FuzzEnvironment::Fail(const std::string& what) {
    std::fprintf(stderr, "fuzz contract broken: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

}  // namespace fuzz
