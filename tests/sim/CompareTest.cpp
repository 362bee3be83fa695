/*
 * Checks how scenario scripts are read: CompareSceneText judges a scene value given as text
 * against an expected text by the kind of both, and SplitScenarioLine cuts a script line into
 * words while keeping its raw text for values that contain spaces.
 */
#include <gtest/gtest.h>

#include "harness/Scenario.h"

namespace vl {
namespace {

struct CompareCase {
    const char* actual;
    const char* op;
    const char* expected;
    bool holds;
};

TEST(CompareSceneTextTest, ValuesCompareByKind) {
    const CompareCase cases[] = {
        {"1", "==", "1.0", true},
        {"0.30000001", "==", "0.3", true},  // within the tolerance
        {"0.31", "==", "0.3", false},
        {"2", "!=", "3", true},
        {"2", "<", "3", true},
        {"3", "<", "3", false},
        {"3", "<=", "3.00001", true},
        {"4", ">", "3", true},
        {"3", ">=", "3", true},
        {"absent", ">", "0", false},
        {"\"Won\"", "==", "Won", true},
        {"\"Won\"", "==", "\"Won\"", true},
        {"\"two words\"", "==", "two words", true},
        {"\"1\"", "==", "1", false},  // a string is no number
        {"true", "==", "true", true},
        {"true", "==", "\"true\"", false},
        {"null", "==", "null", true},
        {"[1, 2, 3]", "==", "[1,2,3.00001]", true},
        {"[1, 2, 3]", "==", "[1, 2]", false},
        {"{\"a\": 1, \"b\": [2]}", "==", "{\"b\": [2], \"a\": 1}", true},
        {"{\"a\": 1}", "!=", "{\"a\": 2}", true},
    };
    for (const CompareCase& c : cases) {
        // Start from the opposite answer, so a call that reports success without setting holds
        // fails the check below.
        bool holds = !c.holds;
        std::string error;
        ASSERT_TRUE(CompareSceneText(c.actual, c.op, c.expected, holds, error)) << error;
        EXPECT_EQ(holds, c.holds) << c.actual << " " << c.op << " " << c.expected;
    }
}

// An expected side that is no number makes the line itself an error. On the actual side it only
// fails to hold: absent > 0 in the table above is false with no error.
TEST(CompareSceneTextTest, OrderNeedsNumbers) {
    bool holds;
    std::string error;
    EXPECT_FALSE(CompareSceneText("1", "<", "x", holds, error));
    EXPECT_EQ(error, "< needs a number, not x");
    EXPECT_FALSE(CompareSceneText("1", "=", "1", holds, error));
    EXPECT_EQ(error, "unknown comparison \"=\" (== != < <= > >=)");
}

// words carry the unescaped text, with quoted beside them by index. line and RestFrom keep quotes
// and escapes as typed, minus the outer spaces and the comment.
TEST(SplitScenarioLineTest, QuotesCommentsAndRest) {
    ScenarioArgs a;
    std::string error;
    ASSERT_TRUE(SplitScenarioLine("  expect log error \"a \\\"b\\\" # c\"  # note", a, error));
    EXPECT_EQ(a.words, (std::vector<std::string>{"expect", "log", "error", "a \"b\" # c"}));
    EXPECT_EQ(a.quoted, (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(a.line, "expect log error \"a \\\"b\\\" # c\"");
    EXPECT_EQ(a.RestFrom(3), "\"a \\\"b\\\" # c\"");

    // The double space before 3 survives because RestFrom(3) returns raw text from the fourth word
    // on instead of joining the words again.
    ASSERT_TRUE(SplitScenarioLine("expect /A:T.v == [1, 2,  3]", a, error));
    EXPECT_EQ(a.RestFrom(3), "[1, 2,  3]");
    ASSERT_TRUE(SplitScenarioLine("# only a comment", a, error));
    EXPECT_TRUE(a.words.empty());
    EXPECT_FALSE(SplitScenarioLine("store string k \"open", a, error));
    EXPECT_EQ(error, "a quote is not closed");
}

}  // namespace
}  // namespace vl
