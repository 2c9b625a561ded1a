// The bot's screens: one factory per file of game/bot/screens/, listed by the build in
// BotScreenList.inc (BOT_SCREEN(FileName) for each file, sorted), so a new screen needs nothing
// but its own file. A file named X.cpp defines MakeBotScreen_X().
#include <algorithm>
#include <cstring>

#include "game/bot/BotScreen.h"

#define BOT_SCREEN(name) std::unique_ptr<BotScreen> MakeBotScreen_##name();
#include "BotScreenList.inc"
#undef BOT_SCREEN

std::vector<std::unique_ptr<BotScreen>> MakeBotScreens() {
    std::vector<std::unique_ptr<BotScreen>> screens;
#define BOT_SCREEN(name) screens.push_back(MakeBotScreen_##name());
#include "BotScreenList.inc"
#undef BOT_SCREEN
    std::stable_sort(screens.begin(), screens.end(), [](const auto& a, const auto& b) {
        if (a->Priority() != b->Priority()) return a->Priority() < b->Priority();
        return std::strcmp(a->Name(), b->Name()) < 0;
    });
    return screens;
}
