#include "engine/platform/Json.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

TEST(Json, ParseJsonReportsSyntaxErrorsWithoutThrowing) {
    std::string error;
    EXPECT_EQ(ParseJson("{\"a\": [1, 2}", &error), std::nullopt);
    EXPECT_FALSE(error.empty());
    const auto parsed = ParseJson(R"({"a": [1, 2]})");
    ASSERT_TRUE(parsed);
    EXPECT_EQ((*parsed)["a"][1], 2);
}

TEST(Json, OrderedJsonKeepsMemberOrder) {
    const auto parsed = ParseJson<ordered_json>(R"({"dataVersion": 8, "b": 1, "a": 2})");
    ASSERT_TRUE(parsed);
    EXPECT_EQ(parsed->dump(), R"({"dataVersion":8,"b":1,"a":2})");
}

TEST(Json, ReadFieldChecksPresenceTypeAndRange) {
    const json object = json::parse(R"({"level": 12, "name": "Ann", "on": true, "ratio": 0.25,
        "big": 5000000000, "negative": -3, "list": [1, 2], "text": "12"})");
    int level = 0;
    std::string name;
    bool on = false;
    double ratio = 0;
    std::vector<int> list;
    EXPECT_TRUE(ReadField(object, "level", level));
    EXPECT_TRUE(ReadField(object, "name", name));
    EXPECT_TRUE(ReadField(object, "on", on));
    EXPECT_TRUE(ReadField(object, "ratio", ratio));
    EXPECT_TRUE(ReadField(object, "list", list));
    EXPECT_EQ(level, 12);
    EXPECT_EQ(name, "Ann");
    EXPECT_TRUE(on);
    EXPECT_DOUBLE_EQ(ratio, 0.25);
    EXPECT_EQ(list, (std::vector<int>{1, 2}));
    double fromInteger = 0;
    EXPECT_TRUE(ReadField(object, "level", fromInteger));
    EXPECT_DOUBLE_EQ(fromInteger, 12.0);

    struct Bad {
        const char* key;
        const char* why;
    };
    const Bad bad[] = {{"missing", "is missing"},
                       {"text", "must be an integer"},
                       {"ratio", "must be an integer"},
                       {"big", "is out of range"},
                       {"on", "must be an integer"}};
    for (const Bad& b : bad) {
        int out = 77;
        std::string error;
        EXPECT_FALSE(ReadField(object, b.key, out, &error)) << b.key;
        EXPECT_EQ(out, 77) << b.key;
        EXPECT_NE(error.find(b.key), std::string::npos) << error;
        EXPECT_NE(error.find(b.why), std::string::npos) << error;
    }
    unsigned count = 9;
    EXPECT_FALSE(ReadField(object, "negative", count));
    EXPECT_EQ(count, 9u);
    std::string wrong = "keep";
    EXPECT_FALSE(ReadField(object, "level", wrong));
    EXPECT_EQ(wrong, "keep");
    std::vector<std::string> strings;
    std::string error;
    EXPECT_FALSE(ReadField(object, "list", strings, &error));
    EXPECT_NE(error.find("wrong shape"), std::string::npos) << error;
}

// A number past float's range used to become infinity (undefined when narrowing), which JSON cannot
// hold: the next save wrote null (or 0) in its place. It is refused like an integer out of range;
// numbers that still round to the largest float, its own shortest text among them, are kept.
TEST(Json, ReadFieldRefusesNumbersAFloatCannotHold) {
    const json object = json::parse(R"({"huge": 1e39, "negativeHuge": -3.4028236e38, "largest": 3.4028235e38,
        "negativeLargest": -3.4028234e38, "tiny": 1e-45, "doubleHuge": 1e300})");
    const float largest = std::numeric_limits<float>::max();
    struct Case {
        const char* key;
        bool read;
        float expected;  // when read
    };
    const Case cases[] = {{"huge", false, 0},
                          {"negativeHuge", false, 0},
                          {"largest", true, largest},
                          {"negativeLargest", true, -largest},
                          {"tiny", true, std::numeric_limits<float>::denorm_min()},
                          {"doubleHuge", false, 0}};
    for (const Case& c : cases) {
        float out = 0.5f;
        std::string error;
        EXPECT_EQ(ReadField(object, c.key, out, &error), c.read) << c.key;
        if (c.read) {
            EXPECT_EQ(out, c.expected) << c.key;
        } else {
            EXPECT_EQ(out, 0.5f) << c.key;
            EXPECT_NE(error.find("is out of range"), std::string::npos) << error;
        }
    }
    double wide = 0;
    EXPECT_TRUE(ReadField(object, "doubleHuge", wide));
    EXPECT_EQ(wide, 1e300);
}

TEST(Json, ReadFieldOnNonObjectFails) {
    int out = 1;
    std::string error;
    EXPECT_FALSE(ReadField(json::array({1}), "a", out, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(ReadOptionalField(json("text"), "a", out));
    EXPECT_EQ(out, 1);
}

TEST(Json, ReadOptionalFieldKeepsDefaultWhenMissing) {
    const json object = json::parse(R"({"coins": 30, "bad": "x"})");
    int coins = 5, gems = 7, bad = 3;
    EXPECT_TRUE(ReadOptionalField(object, "coins", coins));
    EXPECT_TRUE(ReadOptionalField(object, "gems", gems));
    EXPECT_FALSE(ReadOptionalField(object, "bad", bad));
    EXPECT_EQ(coins, 30);
    EXPECT_EQ(gems, 7);
    EXPECT_EQ(bad, 3);
}

}  // namespace
}  // namespace engine
