// The keyed text table: first entry of a key wins, only Russian and English answer.
#include <optional>
#include <string>

#include "game/localization/LocalizationBase.h"
#include "game/localization/SystemLanguage.h"
#include "tests/localization/LanguageFixture.h"

namespace vl {
namespace {

// Texts are looked up through the static GetText, which uses the current table and the language
// that the platform reports at that moment. A test sets the language on the fixture's platform,
// creates one or more tables as components on objects of their own, and compares the answer.
// Having no answer is an expected result as well, given as an empty optional.
class LocalizationBaseTest : public test::LanguageTest {
protected:
    LocalizationBase& MakeTable(std::vector<LocElement> elements, const std::string& name = "Localization") {
        return *Make(name).AddComponent<LocalizationBase>([&](LocalizationBase& t) { t.elements = std::move(elements); });
    }
};

struct LookupCase {
    const char* language;
    const char* key;
    // Empty when there must be no answer at all, which is not the same as an empty text.
    std::optional<std::string> expected;
};

class LocalizationLookup : public LocalizationBaseTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(LocalizationLookup, AnswersFirstEntryOfKeyInDeviceLanguage) {
    const LookupCase& c = GetParam();
    platform.language = c.language;
    // Each entry is a key, its Russian text and its English text. "Cleaner" appears twice, so the
    // second must never answer, while "cleaner" is a key of its own because case counts.
    MakeTable({{"Bully", "Хулиган", "Bully"},
               {"Cleaner", "Уборщица", "Cleaning lady"},
               {"Cleaner", "Уборщица 2", "Cleaner 2"},
               {"cleaner", "нижний регистр", "lower case"}});
    EXPECT_EQ(LocalizationBase::GetText(c.key), c.expected);
}

// A region after the language does not matter: "ru-RU" reads as Russian. French and German get no
// answer instead of falling back to English, although the key exists.
INSTANTIATE_TEST_SUITE_P(
    Languages, LocalizationLookup,
    ::testing::Values(LookupCase{"ru", "Cleaner", "Уборщица"}, LookupCase{"en", "Cleaner", "Cleaning lady"},
                      LookupCase{"en", "Bully", "Bully"}, LookupCase{"ru-RU", "Bully", "Хулиган"},
                      LookupCase{"en", "cleaner", "lower case"}, LookupCase{"fr", "Cleaner", std::nullopt},
                      LookupCase{"de", "Bully", std::nullopt}, LookupCase{"", "Bully", std::nullopt},
                      LookupCase{"en", "Sock", std::nullopt}, LookupCase{"ru", "", std::nullopt}));

TEST_F(LocalizationBaseTest, LastTableCreatedWins) {
    MakeTable({{"Sock", "Носок", "Sock"}}, "First");
    // Both tables are alive and hold the same key, so the answer shows which of them is in use.
    MakeTable({{"Sock", "Носок 2", "Sock 2"}}, "Second");
    EXPECT_EQ(LocalizationBase::GetText("Sock"), "Sock 2");
}

TEST_F(LocalizationBaseTest, NoTableOrDestroyedTableAnswersNothing) {
    EXPECT_EQ(LocalizationBase::GetText("Sock"), std::nullopt);
    LocalizationBase& table = MakeTable({{"Sock", "Носок", "Sock"}});
    EXPECT_EQ(LocalizationBase::GetText("Sock"), "Sock");
    world.Destroy(table.object());
    // The step lets the destruction take effect before the table is asked again.
    Step();
    EXPECT_EQ(LocalizationBase::GetText("Sock"), std::nullopt);
}

TEST_F(LocalizationBaseTest, LanguageIsReadAtEachLookup) {
    MakeTable({{"Sock", "Носок", "Sock"}});
    // The table stays the same; only the platform's language changes, so a language remembered at
    // creation would fail here.
    platform.language = "ru";
    EXPECT_EQ(LocalizationBase::GetText("Sock"), "Носок");
    platform.language = "en";
    EXPECT_EQ(LocalizationBase::GetText("Sock"), "Sock");
}

TEST(LanguageFromCode, DistinguishesOnlyRussianAndEnglish) {
    struct Case {
        const char* code;
        GameLanguage language;
    };
    // Only the part before "-" or "_" counts, in either case, and it has to match as a whole. So
    // "rus" is not Russian, and "-en" has nothing before its separator.
    for (const Case& c : {Case{"ru", GameLanguage::Russian}, Case{"RU", GameLanguage::Russian},
                          Case{"ru_RU", GameLanguage::Russian}, Case{"en", GameLanguage::English},
                          Case{"en-GB", GameLanguage::English}, Case{"fr", GameLanguage::Other},
                          Case{"rus", GameLanguage::Other}, Case{"", GameLanguage::Other},
                          Case{"-en", GameLanguage::Other}})
        EXPECT_EQ(LanguageFromCode(c.code), c.language) << c.code;
}

}  // namespace
}  // namespace vl
