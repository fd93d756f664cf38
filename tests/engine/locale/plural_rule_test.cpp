#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/locale/plural_rule.h"

namespace engine {
namespace {

struct RuleCase {
    const char* header;
    int forms;
    std::vector<std::pair<uint64_t, int>> formFor;  // n → form
};

TEST(PluralRuleTest, ChoosesTheFormsOfEachLanguagesRule) {
    const RuleCase cases[] = {
        {"nplurals=2; plural=(n != 1);", 2, {{0, 1}, {1, 0}, {2, 1}, {101, 1}}},
        {"nplurals=2; plural=(n > 1);", 2, {{0, 0}, {1, 0}, {2, 1}}},
        {"nplurals=1; plural=0;", 1, {{0, 0}, {1, 0}, {1000000, 0}}},
        {"nplurals=3; plural=(n%10==1 && n%100!=11 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : "
         "2);",
         3,
         {{1, 0},
          {21, 0},
          {11, 2},
          {111, 2},
          {2, 1},
          {4, 1},
          {22, 1},
          {12, 2},
          {14, 2},
          {5, 2},
          {0, 2},
          {25, 2}}},
        // Polish: a chain of choices, nested the way C nests ?: to the right.
        {"nplurals=3; plural=(n==1 ? 0 : n%10>=2 && n%10<=4 && (n%100<10 || n%100>=20) ? 1 : 2);",
         3,
         {{1, 0}, {2, 1}, {5, 2}, {12, 2}, {22, 1}, {21, 2}}},
        // Arabic's six forms, without spaces or the outer parentheses.
        {"nplurals=6;plural=n==0?0:n==1?1:n==2?2:n%100>=3&&n%100<=10?3:n%100>=11?4:5",
         6,
         {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {110, 3}, {11, 4}, {99, 4}, {100, 5}, {102, 5}}},
        // Precedence: * before +, + before <, < before ==, == before &&, && before ||, ! binds tightest.
        {"nplurals=2; plural=1 + 2 * n == 7 || !n && 0;", 2, {{3, 1}, {2, 0}, {0, 0}}},
        {"nplurals=3; plural=n - 1 - 1;", 3, {{2, 0}, {3, 1}, {4, 2}}},
        // A division by zero counts as 0; a form beyond nplurals is form 0.
        {"nplurals=2; plural=n / (n - 5) + n % (n - 5);", 2, {{5, 0}}},
        {"nplurals=2; plural=n;", 2, {{1, 1}, {2, 0}, {7, 0}}},
    };
    for (const RuleCase& c : cases) {
        SCOPED_TRACE(c.header);
        const auto rule = PluralRule::Parse(c.header);
        ASSERT_TRUE(rule.has_value());
        EXPECT_EQ(rule->forms(), c.forms);
        for (const auto& [n, form] : c.formFor) EXPECT_EQ(rule->FormFor(n), form) << "n = " << n;
    }
}

TEST(PluralRuleTest, RefusesAnythingButTheExpressionSubset) {
    std::string deep = "nplurals=2; plural=";
    for (int i = 0; i < 100000; ++i) deep += '(';
    deep += 'n';
    std::string longest = "nplurals=2; plural=n";
    for (int i = 0; i < 100000; ++i) longest += "+n";
    const std::string headers[] = {
        "",
        "nplurals=2;",
        "plural=(n != 1);",
        "nplurals=0; plural=0;",
        "nplurals=7; plural=0;",
        "nplurals=two; plural=(n != 1);",
        "nplurals=2; plural=;",
        "nplurals=2; plural=(n != 1;",
        "nplurals=2; plural=n != 1);",
        "nplurals=2; plural=n +;",
        "nplurals=2; plural=n ? 1;",
        "nplurals=2; plural=n = 1;",
        "nplurals=2; plural=-n;",
        "nplurals=2; plural=m != 1;",
        "nplurals=2; plural=n != 1; extra=1;",
        "nplurals=2; plural=system(n);",
        "nplurals=2; plural=99999999999 > n;",
        deep,
        longest,
    };
    for (const std::string& header : headers) {
        EXPECT_FALSE(PluralRule::Parse(header).has_value()) << header.substr(0, 60);
    }
}

// A form chosen for one count only may leave the count unsaid; the rest must show it.
TEST(PluralRuleTest, FindsTheFormsThatServeOneCount) {
    const std::pair<const char*, std::vector<bool>> cases[] = {
        {"nplurals=2; plural=(n != 1);", {true, false}},
        {"nplurals=2; plural=(n > 1);", {false, false}},
        {"nplurals=1; plural=0;", {false}},
        {"nplurals=6;plural=n==0?0:n==1?1:n==2?2:n%100>=3&&n%100<=10?3:n%100>=11?4:5",
         {true, true, true, false, false, false}},
    };
    for (const auto& [header, oneCount] : cases) {
        const auto rule = PluralRule::Parse(header);
        ASSERT_TRUE(rule.has_value());
        for (int form = 0; form < rule->forms(); ++form) {
            EXPECT_EQ(rule->ServesOneCount(form), oneCount[static_cast<size_t>(form)])
                << header << " " << form;
        }
    }
}

TEST(PluralRuleTest, DefaultsToEnglish) {
    const PluralRule english;
    EXPECT_EQ(english.forms(), 2);
    EXPECT_EQ(english.FormFor(1), 0);
    EXPECT_EQ(english.FormFor(0), 1);
    EXPECT_EQ(english.FormFor(2), 1);
    EXPECT_TRUE(english.ServesOneCount(0));
    EXPECT_FALSE(english.ServesOneCount(1));
}

}  // namespace
}  // namespace engine
