#include <gtest/gtest.h>

#include "app/AppOptions.h"

TEST(AppOptions, ParsesEveryFlag) {
    AppOptions o;
    std::string error;
    ASSERT_TRUE(ParseAppOptions({"--headless", "--frames", "400", "--seed", "7", "--data-dir", "/tmp/d", "--date",
                                 "2026-01-01", "--screenshot", "s.png", "--ui-dump", "u.json", "--scene", "demo",
                                 "--bot", "--size", "720x1280"},
                                o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.frames, 400);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_EQ(o.date, "2026-01-01");
    EXPECT_EQ(o.screenshotPath, "s.png");
    EXPECT_EQ(o.uiDumpPath, "u.json");
    EXPECT_EQ(o.scene, "demo");
    EXPECT_TRUE(o.bot);
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
}

TEST(AppOptions, RejectsBadArgumentsWithAMessageNamingThem) {
    struct Case {
        std::vector<std::string> args;
        std::string mentions;
    } cases[] = {
        {{"--frames"}, "--frames"},          {{"--frames", "ten"}, "ten"},     {{"--frames", "-3"}, "-3"},
        {{"--seed", "99999999999"}, "seed"}, {{"--scene", "menu"}, "menu"},    {{"--size", "100"}, "100"},
        {{"--fullscreen"}, "--fullscreen"},  {{"--size", "10x10"}, "10x10"},
    };
    for (const Case& c : cases) {
        AppOptions o;
        std::string error;
        EXPECT_FALSE(ParseAppOptions(c.args, o, error)) << c.mentions;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}
