// The custom game builder: counts, presets, the needed-character panel with its
// rewarded unlocks, locations, screens and Start.
#include <string>
#include <vector>

#include "game/localization/LocalizationBase.h"
#include "game/menus/CharactersAds.h"
#include "game/menus/CreateModGame.h"
#include "tests/menus/MenuFixture.h"

namespace vl {
namespace {

// Drives the custom game builder through its buttons and checks the counts, the panel of missing
// characters, the visible screens and what Start stores. MakeBuilder assembles a complete menu by
// hand, and the helpers below it read that menu back as plain lists of numbers and names. Unlock
// flags are stored before the builder is made, or earned through a rewarded video started from the
// panel. A second list of the same characters is built alongside, because a reward earned in the
// panel has to show there too. This text is the prefab for one panel entry, and its child names
// are the ones the tests look up.
constexpr const char* kEntryPrefab = R"({"object": {"name": "NeededCharacter", "children": [
    {"name": "CharacterName", "components": [{"type": "Text"}]},
    {"name": "AdsButton", "components": [{"type": "Button"}]}]}})";

// Holds raw pointers into the scene built last. Calling MakeBuilder again overwrites them, so
// after a rebuild the helpers look at the new objects. The challenge button vector is the
// exception: it is appended to, and its first five elements still belong to the first build.
class CreateModGameTest : public test::MenuTest {
protected:
    CreateModGame* builder = nullptr;
    SceneObject* rows = nullptr;
    SceneObject* needPanel = nullptr;
    SceneObject* locations = nullptr;
    SceneObject* characterRows = nullptr;  // the CharactersAds list over the same characters
    SceneObject *mainScreen = nullptr, *challengesScreen = nullptr, *locationScreen = nullptr;
    SceneObject *mainArea = nullptr, *locationArea = nullptr;
    struct {
        SceneObject *set0, *set1, *set5, *location, *challenges, *start, *challengesBack, *locationBack;
        std::vector<SceneObject*> challenge;
    } buttons;

    // The base set-up comes first because it prepares the scenes object used here. The prefab text
    // has to be registered before a challenge fills the panel with entries made from it.
    void SetUp() override {
        MenuTest::SetUp();
        scenes->SetPrefabText("NeededCharacter", kEntryPrefab);
    }

    // Stores exactly 1 for each row, the value that counts as unlocked. Call it before MakeBuilder
    // where the character list should also see the flags.
    void Unlocked(std::initializer_list<int> rows) {
        for (int r : rows) store().SetInt("CharacterItem" + std::to_string(r), 1);
    }

    void MakeBuilder() {
        BuildScene([&] {
            Make("Localization").AddComponent<LocalizationBase>([](LocalizationBase& t) {
                // Each element is a key, the Russian text and the English text. The panel shows
                // these names, so they have to match the expected lists in the challenge cases.
                t.elements = {{"Gymteacher", "Физрук", "Gym teacher"}, {"RopeGirl", "Девочка", "Rope girl"}, {"Cleaner", "Уборщица", "Cleaner"}, {"Bully", "Хулиган", "Bully"}, {"Sock", "Носок", "Sock"}, {"Selfiegirl", "Селфи", "Selfie girl"}};
            });
            rows = &Make("Rows");
            characterRows = &Make("CharacterRows");
            // Eight rows are made twice: one set with counters for the builder, one with ad
            // buttons for the character list. Both use the same row numbers, so CharacterItem2
            // concerns row 2 in each.
            for (int i = 0; i < 8; ++i) {
                SceneObject& row = Make("Row" + std::to_string(i), rows);
                MakeButton("Up", &row);
                MakeButton("Down", &row);
                Make("Count", &row).AddComponent<Text>();
                MakeButton("AdsButton", &Make("Row" + std::to_string(i), characterRows));
            }
            Make("Characters").AddComponent<CharactersAds>([&](CharactersAds& c) { c.rows = characterRows; });
            needPanel = &Make("NeedPanel");
            // The nesting matters: NeedList reaches the content object as the first child of the
            // first child of CharactersNeed.
            Make("Content", &Make("Viewport", &Make("CharactersNeed", needPanel)));
            MakeButton("ContinueButton", needPanel);
            needPanel->SetActive(false);
            locations = &Make("Locations");
            // MakeButton returns the location object, and the checkmark becomes its child, which
            // is what marks the selected location.
            for (int i = 0; i < 3; ++i) Make("Checkmark", &MakeButton("Location" + std::to_string(i), locations));
            mainScreen = &Make("MainScreen");
            buttons.set0 = &MakeButton("Set0", mainScreen);
            buttons.set1 = &MakeButton("Set1", mainScreen);
            buttons.set5 = &MakeButton("Set5", mainScreen);
            buttons.location = &MakeButton("Location", mainScreen);
            buttons.challenges = &MakeButton("Challenges", mainScreen);
            buttons.start = &MakeButton("Start", mainScreen);
            challengesScreen = &Make("ChallengesScreen");
            // The position in this vector is the challenge number that a press is expected to
            // apply.
            for (int k = 0; k < 5; ++k) buttons.challenge.push_back(&MakeButton("Challenge" + std::to_string(k), challengesScreen));
            buttons.challengesBack = &MakeButton("Back", challengesScreen);
            challengesScreen->SetActive(false);
            locationScreen = &Make("LocationScreen");
            buttons.locationBack = &MakeButton("Back", locationScreen);
            locationScreen->SetActive(false);
            mainArea = &Make("MainArea");
            locationArea = &Make("LocationArea");
            locationArea->SetActive(false);
            // The builder is made last because its set-up copies pointers to the objects above,
            // which have to be filled in by then.
            builder = Make("Builder").AddComponent<CreateModGame>([&](CreateModGame& b) {
                b.characterRows = rows;
                b.neededCharacterTemplate = "NeededCharacter";
                b.charactersNeedPanel = needPanel;
                b.locations = locations;
                // This is a positional initializer, so the order has to match the fields of the
                // screen struct: the screen object, the 0, 1 and 5 presets, then location,
                // challenges and start.
                b.mainMenuScreen = {mainScreen, &ButtonOf(*buttons.set0), &ButtonOf(*buttons.set1), &ButtonOf(*buttons.set5),
                                    &ButtonOf(*buttons.location), &ButtonOf(*buttons.challenges), &ButtonOf(*buttons.start)};
                b.challengesScreen.screen = challengesScreen;
                for (SceneObject* c : buttons.challenge) b.challengesScreen.buttonChallenge.emplace_back(&ButtonOf(*c));
                b.challengesScreen.buttonBack = &ButtonOf(*buttons.challengesBack);
                b.locationScreen = {locationScreen, &ButtonOf(*buttons.locationBack)};
                b.mainArea = mainArea;
                b.locationArea = locationArea;
            });
        });
    }

    SceneObject& Row(int i) { return Child(*rows, i); }
    // Reads the visible texts rather than the counts vector, so a count that changed without its
    // label being refreshed is noticed.
    std::vector<std::string> Labels() {
        std::vector<std::string> out;
        for (int i = 0; i < 8; ++i) out.push_back(Child(Row(i), "Count").GetComponent<Text>()->text);
        return out;
    }
    SceneObject& NeedList() { return Child(Child(Child(*needPanel, "CharactersNeed"), 0), 0); }
    // Entries still listed (the ones cleared go at the end of the frame).
    std::vector<SceneObject*> Entries() {
        // Replaced entries remain children until the frame ends. Skipping the ones pending
        // destruction gives the list as the player will see it, without stepping the world first.
        std::vector<SceneObject*> out;
        for (const auto& c : NeedList().children())
            if (!c->destroyPending()) out.push_back(c.get());
        return out;
    }
    // Keeps the order of the children, so comparing with an expected list also checks the order in
    // which characters are listed.
    std::vector<std::string> NeededNames() {
        std::vector<std::string> out;
        for (SceneObject* e : Entries()) out.push_back(Child(*e, "CharacterName").GetComponent<Text>()->text);
        return out;
    }
    // Gives the counts after a reset, with the listed rows replaced. Row 7, the books, starts at 1
    // and the others at 0, so {{0, 5}, {7, 5}} gives 5, 0, 0, 0, 0, 0, 0, 5.
    std::vector<int> Counts(std::initializer_list<std::pair<int, int>> set) {
        std::vector<int> c(8, 0);
        c[7] = 1;
        for (auto [row, value] : set) c[row] = value;
        return c;
    }
};

TEST_F(CreateModGameTest, FreshStateHasOnlyOneBook) {
    MakeBuilder();
    EXPECT_EQ(builder->counts, Counts({}));
    // Every row shows its count from the start, 0 included.
    EXPECT_EQ(Labels(), (std::vector<std::string>{"0", "0", "0", "0", "0", "0", "0", "1"}));
    EXPECT_EQ(builder->selectedLocation, 0);
    EXPECT_TRUE(Child(Child(*locations, 0), "Checkmark").activeSelf());
    EXPECT_FALSE(Child(Child(*locations, 1), "Checkmark").activeSelf());
    EXPECT_FALSE(needPanel->activeSelf());
    EXPECT_TRUE(logs.Errors().empty());
}

TEST_F(CreateModGameTest, UpAndDownStayBetweenTheLimits) {
    struct Case {
        int row, ups, downs, count;
        const char* label;
    };
    // Each case is row, Up presses, Down presses, final count and label. Counts stop at 5 and at
    // 0, but books stop at 1: seven presses of Up on row 0 end at 5, and five of Down after four
    // of Up on row 7 end at 1.
    const Case cases[] = {
        {0, 3, 0, 3, "3"},
        {0, 7, 0, 5, "5"},
        {2, 2, 5, 0, "0"},
        {7, 0, 3, 1, "1"},
        {7, 6, 0, 5, "5"},
        {7, 4, 5, 1, "1"},
    };
    MakeBuilder();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // All cases share one builder, so the counts are zeroed and the labels refreshed before
        // each one. The zero also falls below the minimum for books, yet the fourth case still has
        // to end at 1.
        builder->counts.assign(8, 0);
        builder->RefreshCounts();
        for (int i = 0; i < c.ups; ++i) Press(Child(Row(c.row), "Up"));
        for (int i = 0; i < c.downs; ++i) Press(Child(Row(c.row), "Down"));
        EXPECT_EQ(builder->counts[c.row], c.count);
        EXPECT_EQ(Labels()[c.row], c.label);
    }
}

TEST_F(CreateModGameTest, SetAllCountsLeavesLockedRowsAlone) {
    Unlocked({4});
    // A stored 2 is not an unlock, so row 5 has to be skipped by the presets just like a row with
    // no flag.
    store().SetInt("CharacterItem5", 2);
    MakeBuilder();
    Press(Child(Row(2), "Up"));
    Press(Child(Row(2), "Up"));
    Press(*buttons.set5);
    // Rows 0, 4 and 7 take the value. Row 2 is locked and keeps the 2 it got from its own Up
    // button, which works on locked rows as well.
    EXPECT_EQ(builder->counts, (std::vector<int>{5, 0, 2, 0, 5, 0, 0, 5}));
    Press(*buttons.set1);
    EXPECT_EQ(builder->counts, (std::vector<int>{1, 0, 2, 0, 1, 0, 0, 1}));
    Press(*buttons.set0);
    // Setting everything to 0 still leaves one book, because the minimum of row 7 applies to the
    // presets too.
    EXPECT_EQ(builder->counts, (std::vector<int>{0, 0, 2, 0, 0, 0, 0, 1}));
}

// One preset together with the unlocked rows it meets. When needed is not empty, counts is the
// reset state, because a preset with a missing character is not applied even in part.
struct ChallengeCase {
    int challenge;
    std::vector<int> unlocked;
    std::vector<int> counts;
    std::vector<std::string> needed;  // shown in the panel, in order
};

// Adds the parameter to the builder fixture, so each ChallengeCase runs as its own test with a
// fresh store and menu.
class ChallengeTest : public CreateModGameTest, public ::testing::WithParamInterface<ChallengeCase> {};

TEST_P(ChallengeTest, PresetCountsOrTheCharactersItNeeds) {
    const ChallengeCase& c = GetParam();
    for (int r : c.unlocked) Unlocked({r});
    MakeBuilder();
    Press(*buttons.set5);  // counts before the preset do not carry over
    builder->ApplyChallenge(c.challenge);
    EXPECT_EQ(builder->counts, c.counts);
    EXPECT_EQ(NeededNames(), c.needed);
    // The panel is open exactly when at least one character is missing.
    EXPECT_EQ(needPanel->activeSelf(), !c.needed.empty());
}

// The counts a challenge starts from, and what remains when it cannot be applied. It equals
// Counts({}).
const std::vector<int> kReset = {0, 0, 0, 0, 0, 0, 0, 1};

// Challenge 0 needs rows 2, 3 and 6. With just row 3 unlocked it lists the other two and leaves
// the counts reset; with all three unlocked it sets each to 5. Challenges 1, 2 and 3 need one row
// each, 1, 5 and 4. Challenge 4 needs nobody and raises rows 0 and 7 to 5. Number 9 matches no
// preset, so it resets the counts and lists nothing.
INSTANTIATE_TEST_SUITE_P(
    Presets, ChallengeTest,
    ::testing::Values(
        ChallengeCase{0, {}, kReset, {"Rope girl", "Cleaner", "Selfie girl"}},
        ChallengeCase{0, {3}, kReset, {"Rope girl", "Selfie girl"}},
        ChallengeCase{0, {2, 3, 6}, {0, 0, 5, 5, 0, 0, 5, 1}, {}},
        ChallengeCase{1, {}, kReset, {"Gym teacher"}},
        ChallengeCase{1, {1}, {0, 5, 0, 0, 0, 0, 0, 1}, {}},
        ChallengeCase{2, {}, kReset, {"Sock"}},
        ChallengeCase{2, {5}, {0, 0, 0, 0, 0, 5, 0, 1}, {}},
        ChallengeCase{3, {}, kReset, {"Bully"}},
        ChallengeCase{3, {4}, {0, 0, 0, 0, 5, 0, 0, 1}, {}},
        ChallengeCase{4, {}, {5, 0, 0, 0, 0, 0, 0, 5}, {}},
        ChallengeCase{9, {1, 2, 3, 4, 5, 6}, kReset, {}}));

TEST_F(CreateModGameTest, ChallengeButtonsApplyTheirPosition) {
    MakeBuilder();
    Press(*buttons.challenges);
    Press(*buttons.challenge[4]);
    EXPECT_EQ(builder->counts, Counts({{0, 5}, {7, 5}}));
    // Row 5 is locked, so the press lists its character instead of applying the preset. This also
    // shows that each button carries its own number, not the last one bound.
    Press(*buttons.challenge[2]);
    EXPECT_EQ(NeededNames(), (std::vector<std::string>{"Sock"}));
}

TEST_F(CreateModGameTest, ANewChallengeReplacesTheListedCharacters) {
    MakeBuilder();
    builder->ApplyChallenge(0);
    Step();
    builder->ApplyChallenge(1);
    // Checked before the next step, when the three old entries may still be children waiting for
    // destruction. Entries leaves them out.
    EXPECT_EQ(NeededNames(), (std::vector<std::string>{"Gym teacher"}));
    Step();
    // After a step the raw child count is 1 as well, so the old entries are really gone and not
    // just skipped by the helper.
    EXPECT_EQ(NeedList().transform().childCount(), 1);
    // A challenge that needs nobody closes the panel the last one opened.
    builder->ApplyChallenge(4);
    EXPECT_FALSE(needPanel->activeSelf());
    EXPECT_TRUE(NeededNames().empty());
}

TEST_F(CreateModGameTest, NamesFollowTheDeviceLanguage) {
    struct Case {
        const char* language;
        const char* name;
    };
    // With any language other than Russian or English the name is empty. This differs from
    // Localizations, which falls back to English.
    for (const Case& c : {Case{"ru", "Хулиган"}, Case{"en", "Bully"}, Case{"de", ""}}) {
        platform.language = c.language;
        // The whole menu is rebuilt after the language is set, so each case starts with an empty
        // panel of its own.
        MakeBuilder();
        builder->ApplyChallenge(3);
        EXPECT_EQ(NeededNames(), (std::vector<std::string>{c.name})) << c.language;
    }
}

TEST_F(CreateModGameTest, RewardForANeededCharacterUnlocksItAndAppliesTheChallengeAgain) {
    // Row 3 is unlocked up front, so challenge 0 still misses rows 2 and 6, in that order. Two
    // videos are therefore needed before the preset applies.
    Unlocked({3});
    StartAds();
    MakeBuilder();
    CloseInterstitial();  // the character list asks for one when it opens
    builder->ApplyChallenge(0);
    ASSERT_EQ(NeededNames(), (std::vector<std::string>{"Rope girl", "Selfie girl"}));
    // The first entry stands for row 2, so its video has to store CharacterItem2.
    Press(Child(*Entries()[0], "AdsButton"));
    WatchVideo();
    EXPECT_EQ(Int("CharacterItem2"), 1);
    EXPECT_EQ(NeededNames(), (std::vector<std::string>{"Selfie girl"}));
    EXPECT_TRUE(needPanel->activeSelf());
    // Row 6 is still locked, so applying the challenge again leaves the counts reset and the panel
    // open.
    EXPECT_EQ(builder->counts, kReset);
    // The character list hides the row's button at once.
    EXPECT_FALSE(Child(Child(*characterRows, 2), "AdsButton").activeSelf());
    EXPECT_TRUE(Child(Child(*characterRows, 6), "AdsButton").activeSelf());

    StepSeconds(0.6f);  // the shared video reloads
    // The entries are fetched again because the reward rebuilt the list, and a pointer kept from
    // before would refer to a removed entry. The first entry is now the one for row 6.
    Press(Child(*Entries()[0], "AdsButton"));
    WatchVideo();
    EXPECT_EQ(Int("CharacterItem6"), 1);
    EXPECT_TRUE(NeededNames().empty());
    EXPECT_FALSE(needPanel->activeSelf());
    // With rows 2, 3 and 6 all unlocked, the repeated challenge sets them to 5 without another
    // press on a challenge button.
    EXPECT_EQ(builder->counts, (std::vector<int>{0, 0, 5, 5, 0, 0, 5, 1}));
}

TEST_F(CreateModGameTest, TheRewardAppliesTheChallengeItWasEarnedFor) {
    StartAds();
    MakeBuilder();
    CloseInterstitial();  // the character list asks for one when it opens
    builder->ApplyChallenge(2);
    Press(Child(*Entries()[0], "AdsButton"));
    WatchVideo();
    EXPECT_EQ(Int("CharacterItem5"), 1);
    EXPECT_FALSE(needPanel->activeSelf());
    // The reward repeats challenge 2, not a default one: row 5 gets 5, and the panel closes since
    // nothing else is missing.
    EXPECT_EQ(builder->counts, (std::vector<int>{0, 0, 0, 0, 0, 5, 0, 1}));
}

TEST_F(CreateModGameTest, VideoClosedEarlyKeepsTheNeededCharacter) {
    StartAds();
    MakeBuilder();
    CloseInterstitial();  // the character list asks for one when it opens
    builder->ApplyChallenge(2);
    Press(Child(*Entries()[0], "AdsButton"));
    CloseVideoEarly();
    // The key is absent rather than 0, so an early close writes nothing to the store.
    EXPECT_FALSE(Has("CharacterItem5"));
    EXPECT_EQ(NeededNames(), (std::vector<std::string>{"Sock"}));
    EXPECT_TRUE(needPanel->activeSelf());
}

TEST_F(CreateModGameTest, ContinueHidesTheNeedPanel) {
    MakeBuilder();
    builder->ApplyChallenge(1);
    // An assertion rather than an expectation: with the panel already closed, the check after the
    // press would pass without proving anything.
    ASSERT_TRUE(needPanel->activeSelf());
    Press(Child(*needPanel, "ContinueButton"));
    EXPECT_FALSE(needPanel->activeSelf());
}

TEST_F(CreateModGameTest, ScreensSwitchAsATable) {
    MakeBuilder();
    struct Case {
        SceneObject* press;
        bool main, challenges, location;
    };
    // The rows run in order on one menu, each starting from the state the previous one left. The
    // Back buttons are therefore pressed while their own screen is open, so the order of the cases
    // matters.
    const Case cases[] = {
        {buttons.challenges, false, true, false},
        {buttons.challengesBack, true, false, false},
        {buttons.location, false, false, true},
        {buttons.locationBack, true, false, false},
    };
    for (const Case& c : cases) {
        Press(*c.press);
        EXPECT_EQ(mainScreen->activeSelf(), c.main) << c.press->name();
        EXPECT_EQ(challengesScreen->activeSelf(), c.challenges) << c.press->name();
        EXPECT_EQ(locationScreen->activeSelf(), c.location) << c.press->name();
        // The areas depend on the location screen alone. Opening the challenges screen hides the
        // main screen but keeps the main area.
        EXPECT_EQ(mainArea->activeSelf(), !c.location) << c.press->name();
        EXPECT_EQ(locationArea->activeSelf(), c.location) << c.press->name();
    }
}

TEST_F(CreateModGameTest, StartWithoutChangesStoresZeroCharactersAndOneBook) {
    // The save manager is made before the builder, so its "p_" prefix is in force for the keys
    // checked below. With writes disabled, values that reach the store show that Start does not go
    // through that switch.
    Make("Save").AddComponent<SaveManager>([](SaveManager& s) {
        s.keyPrefix = "p_";
        s.writesDisabled = true;  // Start writes straight to the store
    });
    MakeBuilder();
    Press(*buttons.start);
    // Zero counts have to be written too. Int alone might not tell a stored 0 from a missing key,
    // so this loop mainly guards against a wrong value.
    for (const char* key : {"QuarrowCount", "GymCount", "GirCount", "CleanerCount", "HuliganCount", "NosokCount",
                            "SelfiGirlCount"})
        EXPECT_EQ(Int(std::string("p_") + key), 0) << key;
    EXPECT_EQ(Int("p_BooksCount"), 1);
    // No location was pressed, so the first one is still selected, and it loads "Game".
    EXPECT_EQ(SceneLoaded(), "Game");
}

TEST_F(CreateModGameTest, StartStoresEachRowUnderItsKeyAndLoadsTheChosenLocation) {
    Unlocked({1, 2, 3, 4, 5, 6});
    MakeBuilder();
    // Row r gets r % 5 + 1 presses of Up: one for row 0, five for row 4, then one again for row 5.
    // Neighbouring rows thus end with different counts, and a swap of their keys shows up.
    for (int row = 0; row < 8; ++row)
        for (int i = 0; i <= row % 5; ++i) Press(Child(Row(row), "Up"));
    Press(Child(*locations, 2));
    EXPECT_TRUE(Child(Child(*locations, 2), "Checkmark").activeSelf());
    EXPECT_FALSE(Child(Child(*locations, 0), "Checkmark").activeSelf());
    Press(*buttons.start);
    // Without a save manager the keys carry no prefix. Row 7 gets three presses on top of its
    // starting 1, which gives 4.
    const std::vector<std::pair<const char*, int>> stored = {
        {"QuarrowCount", 1}, {"GymCount", 2}, {"GirCount", 3}, {"CleanerCount", 4}, {"HuliganCount", 5}, {"NosokCount", 1}, {"SelfiGirlCount", 2}, {"BooksCount", 4}};  // books start at 1
    for (const auto& [key, value] : stored) EXPECT_EQ(Int(key), value) << key;
    // The third location, at position 2, loads "Location3", so the scene number is one above the
    // position.
    EXPECT_EQ(SceneLoaded(), "Location3");
}

}  // namespace
}  // namespace vl
