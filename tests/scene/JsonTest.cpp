/*
 * Checks that ParseJson either fills a JsonValue that can be searched by name and index, or
 * returns false with an exact error text. The cases cover member order, kinds of numbers, repeated
 * keys and broken input.
 */
#include "engine/scene/Json.h"

#include <gtest/gtest.h>

namespace vl {
namespace {

TEST(JsonTest, KeepsMemberOrderAndNumberKinds) {
    JsonValue v;
    std::string error;
    // The big number is 2 to the power 32, one more than 32 unsigned bits can hold, so it would
    // come back wrong if it were narrowed.
    ASSERT_TRUE(ParseJson(R"({"z": 1, "a": 2.5, "m": [true, null, "s"], "big": 4294967296})", v, error)) << error;
    EXPECT_EQ(v.MemberNames(), (std::vector<std::string>{"z", "a", "m", "big"}));
    EXPECT_TRUE(v.Find("z")->IsInteger());
    EXPECT_FALSE(v.Find("a")->IsInteger());
    EXPECT_DOUBLE_EQ(v.Find("a")->AsNumber(), 2.5);
    EXPECT_DOUBLE_EQ(v.Find("big")->AsNumber(), 4294967296.0);
    const JsonValue& m = *v.Find("m");
    EXPECT_TRUE(m.Item(0).AsBool());
    EXPECT_TRUE(m.Item(1).IsNull());
    EXPECT_EQ(m.Item(2).AsString(), "s");
    EXPECT_TRUE(m.Item(9).IsNull());  // past the end
    // A missing member gives a null pointer, unlike an index past the end, which gives a null
    // value that can still be used.
    EXPECT_EQ(v.Member("none"), nullptr);
}

// The last value wins, so a is 3. The root lists only its own repeats; the one inside b is found
// by FindRepeatedKey, whose path starts at the value passed in.
TEST(JsonTest, RepeatedKeysAreRemembered) {
    JsonValue v;
    std::string error;
    ASSERT_TRUE(ParseJson(R"({"a": 1, "b": {"c": [{"d": 1, "d": 2}]}, "a": 3})", v, error));
    EXPECT_EQ(v.Find("a")->AsNumber(), 3);
    EXPECT_EQ(v.repeatedKeys(), std::vector<std::string>{"a"});
    EXPECT_EQ(FindRepeatedKey(*v.Find("b")), "c[0].d");
}

TEST(JsonTest, BrokenTextGivesLineAndColumn) {
    const std::pair<std::string, std::string> cases[] = {
        {"",
         "line 1, column 1: syntax error while parsing value - unexpected end of input; expected '[', '{', or a "
         "literal"},
        {"{\n  \"a\": tru\n}",
         "line 2, column 11: syntax error while parsing value - invalid literal; last read: "
         "'\"a\": tru<U+000A>'"},
        {"[1, 2] 3",
         "line 1, column 8: syntax error while parsing value - unexpected number literal; expected end of "
         "input"},
        {std::string(100000, '['), "values nested deeper than 256 levels"},
    };
    for (const auto& [text, expected] : cases) {
        JsonValue v;
        std::string error;
        EXPECT_FALSE(ParseJson(text, v, error));
        // Only the first 20 characters are printed, as one of the inputs is 100000 characters
        // long.
        EXPECT_EQ(error, expected) << text.substr(0, 20);
    }
}

}  // namespace
}  // namespace vl
