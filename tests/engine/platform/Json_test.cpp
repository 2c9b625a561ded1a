/*
 * Checks the JSON helpers: ParseJson, which reports bad text through an empty result, and
 * ReadField and ReadOptionalField, which copy one member into a typed variable. The read tests
 * follow one pattern: the output starts with a recognisable value, the read is tried, and a
 * refusal must leave that value untouched. Error texts are matched by fragments, so the exact
 * wording around them may change. The two readers differ on a missing member: ReadField refuses
 * it, while ReadOptionalField succeeds and keeps the default.
 */
#include "engine/platform/Json.h"

#include <gtest/gtest.h>

#include <limits>

namespace engine {
namespace {

TEST(Json, ParseJsonReportsSyntaxErrorsWithoutThrowing) {
    std::string error;
    // The array is never closed before the brace, so the parser meets a syntax error in the middle
    // of the text.
    EXPECT_EQ(ParseJson("{\"a\": [1, 2}", &error), std::nullopt);
    EXPECT_FALSE(error.empty());
    const auto parsed = ParseJson(R"({"a": [1, 2]})");
    ASSERT_TRUE(parsed);
    EXPECT_EQ((*parsed)["a"][1], 2);
}

TEST(Json, OrderedJsonKeepsMemberOrder) {
    // The keys are not in alphabetical order on purpose: the default json type sorts its members
    // and would print "a" first.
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
    // An integer widens to a double without complaint, but the reverse is refused: "ratio" is
    // rejected for an int in the table below.
    double fromInteger = 0;
    EXPECT_TRUE(ReadField(object, "level", fromInteger));
    EXPECT_DOUBLE_EQ(fromInteger, 12.0);

    struct Bad {
        const char* key;
        const char* why;
    };
    // Near misses for an int: "12" is not converted from text, 0.25 is not cut to 0, true does not
    // count as 1, and 5000000000 is above 2147483647, the largest 32-bit int.
    const Bad bad[] = {{"missing", "is missing"},
                       {"text", "must be an integer"},
                       {"ratio", "must be an integer"},
                       {"big", "is out of range"},
                       {"on", "must be an integer"}};
    for (const Bad& b : bad) {
        // 77 appears nowhere in the object, so finding it afterwards proves that the refused read
        // wrote nothing.
        int out = 77;
        std::string error;
        EXPECT_FALSE(ReadField(object, b.key, out, &error)) << b.key;
        EXPECT_EQ(out, 77) << b.key;
        EXPECT_NE(error.find(b.key), std::string::npos) << error;
        EXPECT_NE(error.find(b.why), std::string::npos) << error;
    }
    // A plain conversion of -3 to a 32-bit unsigned would wrap to 4294967293 rather than fail.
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
    // The values sit close to the edge. The largest float is about 3.40282347e38, and numbers up
    // to about 3.40282357e38 still round to it: 3.4028235e38 is therefore kept, and 3.4028236e38
    // is refused. At the other end, 1e-45 rounds up to the smallest denormal, about 1.4e-45, and
    // not to zero.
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
    // The range belongs to the output type, not to the member: 1e300 was refused as a float above
    // but fits a double.
    EXPECT_TRUE(ReadField(object, "doubleHuge", wide));
    EXPECT_EQ(wide, 1e300);
}

// Lists of numbers, switches and strings take each entry by the rules of a single field: a plain
// conversion took 2.5 as 2, wrapped numbers past the entry's range and took true as 1.
TEST(Json, ReadFieldTakesListsOnlyWhenEveryEntryFits) {
    struct Case {
        const char* list;
        bool read;
        const char* why;  // when refused
    };
    // Entry numbers in the messages count from 0, so the 2.5 in [30, 2.5] is entry 1. The last
    // case is not a list at all, and its message names no entry.
    const Case cases[] = {
        {"[30, 45, -1]", true, ""},
        {"[]", true, ""},
        {"[30, 2.5]", false, "entry 1 must be an integer"},
        {"[1, 5000000000]", false, "entry 1 is out of range"},
        {"[true]", false, "entry 0 must be an integer"},
        {"[\"30\"]", false, "entry 0 must be an integer"},
        {"30", false, "must be an array"},
    };
    for (const Case& c : cases) {
        const json object = json::parse(std::string(R"({"list": )") + c.list + "}");
        // Starts non-empty so that both outcomes show: a successful read must replace the 7, even
        // with an empty list, and a refused one must keep it.
        std::vector<int> out = {7};
        std::string error;
        EXPECT_EQ(ReadField(object, "list", out, &error), c.read) << c.list;
        if (c.read) {
            EXPECT_EQ(json(out), object["list"]) << c.list;
        } else {
            EXPECT_EQ(out, std::vector<int>{7}) << c.list;
            EXPECT_NE(error.find(c.why), std::string::npos) << c.list << ": " << error;
        }
    }
    std::vector<float> floats;
    // The first entry is fine and the second is too large. The output stays empty, so entries
    // accepted before the failure are not left behind.
    EXPECT_FALSE(ReadField(json::parse(R"({"f": [0.5, 1e39]})"), "f", floats));
    EXPECT_TRUE(floats.empty());
    // std::vector<bool> packs its entries and hands out proxies instead of bool references, so it
    // needs a check apart from the other element types.
    std::vector<bool> switches;
    EXPECT_TRUE(ReadField(json::parse(R"({"s": [true, false]})"), "s", switches));
    EXPECT_EQ(switches, (std::vector<bool>{true, false}));
}

TEST(Json, ReadFieldOnNonObjectFails) {
    int out = 1;
    std::string error;
    EXPECT_FALSE(ReadField(json::array({1}), "a", out, &error));
    EXPECT_FALSE(error.empty());
    // Being optional excuses a missing member, not a value that has no members: a string in place
    // of the object is still a failure.
    EXPECT_FALSE(ReadOptionalField(json("text"), "a", out));
    EXPECT_EQ(out, 1);
}

TEST(Json, ReadOptionalFieldKeepsDefaultWhenMissing) {
    const json object = json::parse(R"({"coins": 30, "bad": "x"})");
    int coins = 5, gems = 7, bad = 3;
    EXPECT_TRUE(ReadOptionalField(object, "coins", coins));
    EXPECT_TRUE(ReadOptionalField(object, "gems", gems));
    // The member is present with the wrong type, which is an error even for an optional field; the
    // default of 3 stays in place.
    EXPECT_FALSE(ReadOptionalField(object, "bad", bad));
    EXPECT_EQ(coins, 30);
    EXPECT_EQ(gems, 7);
    EXPECT_EQ(bad, 3);
}

}  // namespace
}  // namespace engine
