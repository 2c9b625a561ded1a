/*
 * Reads, replaces and removes files, reporting failure through the return value and an optional
 * message. A write goes to a temporary beside the target, is synced, then renamed over the target,
 * after which the folder is synced; readers thus see the old content or the new, not a mixture. A
 * crash before the rename leaves the temporary behind, and RemoveStaleTemporaries deletes it later
 * by reading the process id in its name. TemporarySibling and that method must therefore agree on
 * the name's format.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <system_error>

namespace engine {

namespace {

// Guards beforeRenameHook, which a write copies under the lock and calls after releasing it.
std::mutex hookMutex;
Files::BeforeRenameHook beforeRenameHook;

void SetError(std::string* error, const std::string& message) {
    if (error != nullptr) *error = message;
}

std::string ErrnoText(int code) {
    return std::strerror(code);
}

// The process id separates processes, the counter separates writes within one, and the salt covers
// a reused process id. The file sits in the target's folder because rename cannot cross file
// systems.
std::filesystem::path TemporarySibling(const std::filesystem::path& path) {
    static std::atomic<unsigned> counter{0};
    static const unsigned salt = std::random_device{}();
    return path.string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(salt) + "-" +
           std::to_string(counter++);
}

bool WriteAll(int fd, std::string_view text) {
    const char* data = text.data();
    std::size_t left = text.size();
    while (left > 0) {
        // A write may take fewer bytes than asked, so the loop advances by what was accepted; a
        // signal arriving first is no failure and is retried.
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    return true;
}

// Makes the rename itself durable; a failure here is reported but the new content is in place.
bool SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

}  // namespace

std::optional<std::string> Files::ReadText(const std::filesystem::path& path, std::string* error) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        SetError(error,
                 path.string() + (std::filesystem::exists(path, ec) ? " is not a file" : " does not exist"));
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        SetError(error, "Cannot open " + path.string() + ": " + ErrnoText(errno));
        return std::nullopt;
    }
    std::ostringstream content;
    // An empty file sets the fail bit on content, not on in, so it passes the check below and
    // returns an empty string.
    content << in.rdbuf();
    if (in.bad()) {
        SetError(error, "Cannot read " + path.string());
        return std::nullopt;
    }
    return std::move(content).str();
}

bool Files::WriteTextAtomic(const std::filesystem::path& path, std::string_view text, std::string* error) {
    if (path.empty() || !path.has_filename()) {
        SetError(error, "Cannot write to an empty file name");
        return false;
    }
    const std::filesystem::path folder = path.parent_path();
    if (!folder.empty() && !CreateDirectories(folder, error)) return false;

    const std::filesystem::path temporary = TemporarySibling(path);
    // O_EXCL refuses a name that already exists, so another writer's temporary is never
    // overwritten.
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        SetError(error, "Cannot create " + temporary.string() + ": " + ErrnoText(errno));
        return false;
    }
    auto fail = [&](const std::string& message) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        SetError(error, message);
        return false;
    };
    if (!WriteAll(fd, text)) {
        // errno is saved first because close may change it.
        const int code = errno;
        ::close(fd);
        return fail("Cannot write " + temporary.string() + ": " + ErrnoText(code));
    }
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete content.
    if (::fsync(fd) != 0) {
        const int code = errno;
        ::close(fd);
        return fail("Cannot sync " + temporary.string() + ": " + ErrnoText(code));
    }
    if (::close(fd) != 0) return fail("Cannot close " + temporary.string() + ": " + ErrnoText(errno));

    BeforeRenameHook hook;
    {
        std::lock_guard lock(hookMutex);
        hook = beforeRenameHook;
    }
    // A hook returning false stands for an interrupted write: the target stays as it was and the
    // temporary is removed.
    if (hook && !hook(temporary)) return fail("Write of " + path.string() + " interrupted before the rename");

    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        return fail("Cannot replace " + path.string() + ": " + ErrnoText(errno));
    }
    if (!SyncFolder(folder)) {
        SetError(error, "Cannot sync the folder of " + path.string() + ": " + ErrnoText(errno));
        return false;
    }
    return true;
}

int Files::RemoveStaleTemporaries(const std::filesystem::path& path) {
    const std::string prefix = path.filename().string() + ".tmp-";
    std::error_code ec;
    std::filesystem::directory_iterator it(path.parent_path().empty() ? "." : path.parent_path(), ec);
    if (ec) return 0;
    int removed = 0;
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        if (ec) break;
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        // The writer's process id follows the prefix; a temporary of a live writer stays.
        long pid = 0;
        // For a name ending in .tmp-1234-77-0 this reads 1234, stopping at the dash. The limit
        // keeps the number within nine digits, so it fits pid_t.
        std::size_t at = prefix.size();
        while (at < name.size() && name[at] >= '0' && name[at] <= '9' && pid < 100000000) pid = pid * 10 + (name[at++] - '0');
        // Signal 0 sends nothing and only tests whether the process exists. Any error but ESRCH,
        // such as a lack of permission, still means it may be alive. A name without a process id
        // gives 0 and is removed.
        if (pid > 0 && (pid == ::getpid() || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH)) continue;
        std::error_code removeError;
        if (std::filesystem::remove(it->path(), removeError)) ++removed;
    }
    return removed;
}

bool Files::Exists(const std::filesystem::path& path) {
    std::error_code ec;
    // The link itself is examined, so a symbolic link whose target is gone still counts as
    // existing.
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

bool Files::Remove(const std::filesystem::path& path, std::string* error) {
    std::error_code ec;
    // A file that is already absent sets no error, so the result is true.
    std::filesystem::remove(path, ec);
    if (ec) {
        SetError(error, "Cannot remove " + path.string() + ": " + ec.message());
        return false;
    }
    return true;
}

bool Files::Rename(const std::filesystem::path& from, const std::filesystem::path& to, std::string* error) {
    std::error_code ec;
    std::filesystem::rename(from, to, ec);
    if (ec) {
        SetError(error, "Cannot rename " + from.string() + " to " + to.string() + ": " + ec.message());
        return false;
    }
    return true;
}

bool Files::CreateDirectories(const std::filesystem::path& path, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    // An existing folder is a success, so the result of create_directories is ignored and the path
    // itself is checked.
    if (ec || !std::filesystem::is_directory(path, ec)) {
        SetError(error, "Cannot create the folder " + path.string() + ": " +
                            (ec ? ec.message() : std::string("a file is in the way")));
        return false;
    }
    return true;
}

void Files::SetBeforeRenameHookForTests(BeforeRenameHook hook) {
    std::lock_guard lock(hookMutex);
    beforeRenameHook = std::move(hook);
}

}  // namespace engine
