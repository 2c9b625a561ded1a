#pragma once
// What every fuzz target shares: one private temporary folder per process (the data folder points
// at it, so a target never writes anywhere else), a quiet log, and a contract check that stops the
// run loudly. A broken contract aborts: libFuzzer then keeps the input, and the replay driver's test
// fails with the input's name on stderr.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzz {

class FuzzEnvironment {
public:
    // Sets up the process once (idempotent): quiet stderr log, English device language, the data
    // folder at Folder(). Every target calls it first.
    static void Init();
    // The process's own temporary folder (created on first use, removed at normal exit).
    static const std::filesystem::path& Folder();
    // Removes everything inside Folder() so each input starts from an empty data folder.
    static void ClearFolder();
    // Writes bytes to path (creating its folder); aborts when that fails, as a broken harness would.
    static void WriteBytes(const std::filesystem::path& path, const std::uint8_t* data, std::size_t size);
    // Prints "fuzz contract broken: <what>" to stderr and aborts.
    [[noreturn]] static void Fail(const std::string& what);
};

}  // namespace fuzz

// Checks a loader contract; a failure aborts with the condition and the file line.
#define FUZZ_REQUIRE(condition)                                                                             \
    do {                                                                                                   \
        if (!(condition)) ::fuzz::FuzzEnvironment::Fail(std::string(__FILE__) + ":" + std::to_string(__LINE__) + \
                                                        ": " #condition);                                  \
    } while (false)
