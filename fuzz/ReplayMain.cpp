// The fuzz targets' driver for ordinary builds (no libFuzzer): runs every seed file given on the
// command line (files, or folders whose files are taken in name order), then a bounded number of
// deterministic mutations of those seeds. Same binary, same seeds, same count: same inputs, so a
// failure seen once is seen again.
//
//   fuzz_<target> [--runs N] [--seed S] <file or folder>...
//   BACKSWING_FUZZ_RUNS (default 2000) and BACKSWING_FUZZ_SEED stand in for the options.
//
// An input that crashes, aborts on a broken contract or lets an exception out is printed (escaped,
// the first 4 KB) with its origin; the full input goes to $BACKSWING_FUZZ_CRASH_DIR when that is set.
#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;
using Bytes = std::string;  // bytes of an input; std::string keeps insert/erase short

struct Seed {
    std::string name;
    Bytes bytes;
};

// ----- what is running now, for the crash report -----

const Bytes* currentInput = nullptr;
std::string currentOrigin;

void PrintInput(const Bytes& input) {
    std::fprintf(stderr, "input (%zu bytes): \"", input.size());
    const std::size_t shown = std::min<std::size_t>(input.size(), 4096);
    for (std::size_t i = 0; i < shown; ++i) {
        const unsigned char c = static_cast<unsigned char>(input[i]);
        if (c == '"' || c == '\\') std::fprintf(stderr, "\\%c", c);
        else if (c >= 0x20 && c < 0x7f) std::fputc(c, stderr);
        else std::fprintf(stderr, "\\x%02x", c);
    }
    std::fprintf(stderr, "\"%s\n", shown < input.size() ? " (cut)" : "");
}

void SaveCrashInput(const Bytes& input) {
    const char* folder = std::getenv("BACKSWING_FUZZ_CRASH_DIR");
    if (folder == nullptr || *folder == '\0') return;
    const fs::path path = fs::path(folder) / ("crash-" + std::to_string(::getpid()));
    std::ofstream out(path, std::ios::binary);
    out.write(input.data(), static_cast<std::streamsize>(input.size()));
    std::fprintf(stderr, "input saved as %s\n", path.string().c_str());
}

void ReportCurrent(const char* why) {
    std::fprintf(stderr, "fuzz replay: %s while running %s\n", why, currentOrigin.c_str());
    if (currentInput != nullptr) {
        PrintInput(*currentInput);
        SaveCrashInput(*currentInput);
    }
    std::fflush(stderr);
}

extern "C" void OnFatalSignal(int signal) {
    ReportCurrent(signal == SIGABRT ? "abort" : "fatal signal");
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// Runs one input; false when an exception got out of the target.
bool RunOne(const Bytes& input, const std::string& origin) {
    currentInput = &input;
    currentOrigin = origin;
    try {
        // A copy in a buffer of its own exact size, so reading past the end is caught by sanitizers.
        std::vector<std::uint8_t> exact(input.begin(), input.end());
        LLVMFuzzerTestOneInput(exact.data(), exact.size());
    } catch (const std::exception& exception) {
        ReportCurrent((std::string("exception escaped the loader: ") + exception.what()).c_str());
        return false;
    } catch (...) {
        ReportCurrent("an unknown exception escaped the loader");
        return false;
    }
    currentInput = nullptr;
    return true;
}

// ----- deterministic mutations -----

// splitmix64: tiny, and the same numbers on every compiler and library.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t Next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. bound-1; bound must be above 0.
    std::size_t Below(std::size_t bound) { return static_cast<std::size_t>(Next() % bound); }
    bool OneIn(std::size_t n) { return Below(n) == 0; }

private:
    std::uint64_t state_;
};

// Pieces that matter to JSON readers, number readers, UTF-8 decoders and the rich-text tags.
const std::string_view kTokens[] = {
    "{", "}", "[", "]", "\"", ":", ",", "\\", "null", "true", "false", "0", "-0", "-1", "1e309", "-1e309",
    "1e-400", "3.4028236e38", "1.5", "2147483647", "2147483648", "-2147483649", "4294967296",
    "9223372036854775807", "-9223372036854775809", "18446744073709551616", "NaN", "\"\"", "{}", "[]",
    "\"\\u0000\"", "\"\\ud800\"", "\"\\udc00\\ud800\"", "\\u00e9", "\xc3", "\xc3\x28", "\xe2\x82", "\xf0\x9f\x98",
    "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xff", "\x00", "\r\n", "\t", " ", "//", "/*", "\xef\xbb\xbf",
    "\"level\":", "\"dataVersion\":", "\"skinsLockState\":", "\"freeSkinsForAd\":", "\"code\":", "\"en\":",
    "\"url\":", "\"localization\":", "\"game_config\":", "\"ads_placements\":", "\"serverUrl\":",
    "\"http://127.0.0.1:1/\"", "\"https://\"", "<color=red>", "</color>", "<color=#ff00ff80>", "<color=#12345>",
    "<color=\"blue\">", "<COLOR=LIME>", "<", ">", "{1}", "{5}", "{0}", "\\n", "\\t", "NOT FOUND[", "\xd8\xa7",
    "\xe0\xa4\xb9\xe0\xa4\xbf", "\xe2\x80\x8f",
};

// An opening repeated count times: the nesting that recursive readers and copies choke on.
Bytes Nesting(Random& random) {
    const std::string_view openers[] = {"[", "{\"a\":", "[{\"a\":", "<color=red>"};
    const std::size_t depths[] = {16, 200, 1000, 5000, 30000, 120000};
    const std::string_view opener = openers[random.Below(std::size(openers))];
    // The deepest levels are rare: they are big inputs.
    const std::size_t depth = depths[random.OneIn(8) ? random.Below(std::size(depths)) : random.Below(4)];
    Bytes out;
    out.reserve(opener.size() * depth);
    for (std::size_t i = 0; i < depth; ++i) out += opener;
    return out;
}

void MutateOnce(Bytes& b, const std::vector<Seed>& seeds, Random& random) {
    const auto at = [&](std::size_t extra = 0) { return random.Below(b.size() + extra); };
    switch (random.Below(11)) {
        case 0:  // flip one bit
            if (!b.empty()) {
                const std::size_t i = at();
                b[i] = static_cast<char>(b[i] ^ (1u << random.Below(8)));
            }
            break;
        case 1: {  // overwrite a byte with a telling value
            const char values[] = {'\0', '\x7f', '\x80', '\xff', '"', '\\', '{', '}', '[', ']', ':', ',', '<', '>'};
            if (!b.empty()) b[at()] = values[random.Below(std::size(values))];
            break;
        }
        case 2:  // insert a random byte
            b.insert(b.begin() + static_cast<std::ptrdiff_t>(at(1)), static_cast<char>(random.Next() & 0xff));
            break;
        case 3:  // delete a run
            if (!b.empty()) {
                const std::size_t from = at();
                b.erase(from, 1 + random.Below(std::min<std::size_t>(b.size() - from, 64)));
            }
            break;
        case 4:  // copy a run elsewhere
            if (!b.empty()) {
                const std::size_t from = at();
                const Bytes run = b.substr(from, 1 + random.Below(std::min<std::size_t>(b.size() - from, 256)));
                b.insert(at(1), run);
            }
            break;
        case 5: {  // splice: this input's head, another seed's tail
            const Bytes& other = seeds[random.Below(seeds.size())].bytes;
            b = b.substr(0, at(1)) + other.substr(random.Below(other.size() + 1));
            break;
        }
        case 6:  // truncate
            b.resize(at(1));
            break;
        case 7:
        case 8:  // insert a token
            b.insert(at(1), kTokens[random.Below(std::size(kTokens))]);
            break;
        case 9: {  // replace the number at a random place by a telling one
            if (b.empty()) break;
            std::size_t from = at();
            while (from < b.size() && !(b[from] >= '0' && b[from] <= '9')) ++from;
            if (from == b.size()) break;
            std::size_t end = from;
            while (end < b.size() && ((b[end] >= '0' && b[end] <= '9') || b[end] == '.' || b[end] == 'e')) ++end;
            const std::string_view numbers[] = {"1e309", "-1", "2147483648", "-2147483649", "1e39", "0.5",
                                                "-0", "10000", "9999", "99999999999999999999", "1e-45"};
            b.replace(from, end - from, numbers[random.Below(std::size(numbers))]);
            break;
        }
        case 10:  // deep nesting
            b.insert(at(1), Nesting(random));
            break;
    }
}

Bytes Mutate(const std::vector<Seed>& seeds, Random& random) {
    Bytes b = seeds[random.Below(seeds.size())].bytes;
    const std::size_t steps = 1 + random.Below(random.OneIn(4) ? 16 : 4);
    for (std::size_t i = 0; i < steps; ++i) MutateOnce(b, seeds, random);
    return b;
}

// ----- command line -----

bool ReadFile(const fs::path& path, Bytes& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

std::uint64_t NumberFrom(const char* text, std::uint64_t fallback) {
    if (text == nullptr || *text == '\0') return fallback;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 10);
    return (end != nullptr && *end == '\0') ? value : fallback;
}

}  // namespace

int main(int argc, char** argv) {
    std::uint64_t runs = NumberFrom(std::getenv("BACKSWING_FUZZ_RUNS"), 2000);
    std::uint64_t seed = NumberFrom(std::getenv("BACKSWING_FUZZ_SEED"), 20240611);
    std::vector<fs::path> paths;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--runs" || arg == "--seed") && i + 1 < argc) {
            (arg == "--runs" ? runs : seed) = NumberFrom(argv[++i], arg == "--runs" ? runs : seed);
        } else {
            paths.emplace_back(arg);
        }
    }

    std::vector<Seed> seeds;
    for (const fs::path& path : paths) {
        std::vector<fs::path> files;
        std::error_code error;
        if (fs::is_directory(path, error)) {
            for (const auto& entry : fs::directory_iterator(path, error))
                if (entry.is_regular_file()) files.push_back(entry.path());
            std::sort(files.begin(), files.end());
        } else {
            files.push_back(path);
        }
        for (const fs::path& file : files) {
            Seed s{file.filename().string(), {}};
            if (!ReadFile(file, s.bytes)) {
                std::fprintf(stderr, "fuzz replay: cannot read %s\n", file.string().c_str());
                return 2;
            }
            seeds.push_back(std::move(s));
        }
    }
    if (seeds.empty()) {
        std::fprintf(stderr, "usage: %s [--runs N] [--seed S] <seed file or folder>...\n", argv[0]);
        return 2;
    }

    for (int signal : {SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL}) std::signal(signal, OnFatalSignal);

    int failures = 0;
    for (const Seed& s : seeds) failures += RunOne(s.bytes, "seed " + s.name) ? 0 : 1;
    Random random(seed);
    for (std::uint64_t n = 0; n < runs; ++n) {
        const Bytes input = Mutate(seeds, random);
        failures += RunOne(input, "mutation " + std::to_string(n) + " (seed " + std::to_string(seed) + ")") ? 0 : 1;
    }
    std::printf("fuzz replay: %zu seed files and %llu mutations run, %d with an escaped exception\n", seeds.size(),
                static_cast<unsigned long long>(runs), failures);
    return failures == 0 ? 0 : 1;
}
