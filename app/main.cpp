/*
 * Turns the command line into options and an exit code: 2 for arguments that fail to parse, 0 for
 * help, 1 for a standard exception, otherwise RunApp's own result.
 */
#include <cstdio>
#include <exception>

#include "app/App.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    AppOptions options;
    std::string error;
    if (!ParseAppOptions(args, options, error)) {
        std::fprintf(stderr, "%s\n%s", error.c_str(), AppUsage().c_str());
        return 2;
    }
    if (options.showHelp) {
        std::printf("%s", AppUsage().c_str());
        return 0;
    }
    try {
        return RunApp(options);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "backswing: %s\n", e.what());
        return 1;
    }
}
