// Day and night level lists: which entries open, what pressing one stores, and
// the rewarded unlock from a lock overlay.
#include <functional>
#include <string>
#include <vector>

#include "game/menus/DayLevelButton.h"
#include "game/menus/DayLevelSelected.h"
#include "game/menus/NightLevelButton.h"
#include "game/menus/NightLevelSelected.h"
#include "tests/menus/MenuFixture.h"

namespace vl {
namespace {

// Runs one set of tests over the day and the night level lists, which follow the same unlock rules
// but use different classes and key names. DayList and NightList hold those differences, and the
// typed fixture builds a list from whichever it is given. Entries open from stored flags at
// creation or on RefreshLevels, and a video on a lock overlay stores the flag and refreshes. The
// later tests leave the shared part and check what differs: the keys written by a press, the scene
// loaded and the values read back when a list is created.
struct DayList {
    using List = DayLevelSelected;
    using Entry = DayLevelButton;
    // Prefix of the unlock key. The level number is appended, so level 2 is stored as "level2"
    // here and as "NightLevel2" for the night list.
    static constexpr const char* kFlag = "level";
};
struct NightList {
    using List = NightLevelSelected;
    using Entry = NightLevelButton;
    static constexpr const char* kFlag = "NightLevel";
};

// The fixture depends on Kind, so typed tests reach its members through this->; without that the
// compiler would not look them up in the base class.
template <class Kind>
class LevelListTest : public test::MenuTest {
protected:
    using List = typename Kind::List;
    using Entry = typename Kind::Entry;

    List* list = nullptr;
    std::vector<SceneObject*> entries;

    // One entry per level number, in this order; entry 0 is authored open, the
    // others locked behind an overlay at child 1. `author` sets up entry i further
    // before the scene's creation steps run.
    using Author = std::function<void(size_t i, SceneObject& entry, Entry& e)>;
    void MakeList(const std::vector<int>& levelNumbers, const Author& author = {}) {
        BuildScene([&] {
            SceneObject& screen = Make("LevelList");
            list = screen.AddComponent<List>();
            for (size_t i = 0; i < levelNumbers.size(); ++i) {
                // The last argument makes just the first entry pressable, matching its missing
                // overlay.
                SceneObject& entry = MakeButton("Level" + std::to_string(i), &screen, i == 0);
                Entry* e = entry.AddComponent<Entry>([&](Entry& e) {
                    e.levelSelected = list;
                    e.levelNumber = levelNumbers[i];
                });
                Make("Label", &entry);
                // Entry 0 gets no overlay and so has a single child. IsOpen allows for this, while
                // IsLocked would ask for a child that is not there.
                if (i > 0) MakeButton("Lock", &entry);
                // Called after the entry's children exist, so an author function can add an
                // overlay to entry 0 and have it land at child 1.
                if (author) author(i, entry, *e);
                list->levels.emplace_back(&entry);
                entries.push_back(&entry);
            }
        });
    }
    std::string Flag(int n) const { return std::string(Kind::kFlag) + std::to_string(n); }
    // An entry with fewer than two children has no overlay, and its button alone decides.
    bool IsOpen(size_t i) const {
        SceneObject& e = *entries[i];
        return ButtonOf(e).interactable && (e.transform().childCount() < 2 || !Child(e, 1).activeSelf());
    }
    // Not the plain opposite of IsOpen. An entry whose button is off but whose overlay is hidden
    // is neither open nor locked, so tests that expect one of the two states also catch a
    // half-changed entry.
    bool IsLocked(size_t i) const { return !ButtonOf(*entries[i]).interactable && Child(*entries[i], 1).activeSelf(); }
};

using ListKinds = ::testing::Types<DayList, NightList>;
TYPED_TEST_SUITE(LevelListTest, ListKinds);

TYPED_TEST(LevelListTest, FreshInstallOpensOnlyTheFirstEntry) {
    this->MakeList({1, 2, 3});
    EXPECT_TRUE(this->IsOpen(0));
    EXPECT_TRUE(this->IsLocked(1));
    EXPECT_TRUE(this->IsLocked(2));
    EXPECT_TRUE(this->logs.Errors().empty());
}

TYPED_TEST(LevelListTest, OnlyAFlagOfExactlyOneOpensAnEntry) {
    struct Case {
        int stored;
        bool opens;
    };
    // Like the character flags, 2, 0 and -1 do not unlock. This is stricter than the generic list,
    // where the presence of a key is enough.
    for (const Case& c : {Case{1, true}, Case{2, false}, Case{0, false}, Case{-1, false}}) {
        SCOPED_TRACE(c.stored);
        this->store().DeleteAll();
        this->store().SetInt(this->Flag(2), c.stored);
        // Entries of the previous case are dropped so that index 1 refers to the list built next.
        this->entries.clear();
        this->MakeList({1, 2});
        EXPECT_EQ(this->IsOpen(1), c.opens);
        EXPECT_EQ(this->IsLocked(1), !c.opens);
    }
}

TYPED_TEST(LevelListTest, RefreshTestsTheLevelNumberNotThePosition) {
    this->store().SetInt(this->Flag(2), 1);  // the position of the entry, not its number
    this->MakeList({1, 4, 5});
    // The entry at position 2 has level number 5, so a flag for 2 must not open it.
    EXPECT_TRUE(this->IsLocked(2));
    this->store().SetInt(this->Flag(5), 1);
    this->list->RefreshLevels();
    EXPECT_TRUE(this->IsOpen(2));
    // The entry at position 1 has number 4 and no flag, so the refresh passes it over.
    EXPECT_TRUE(this->IsLocked(1));
}

TYPED_TEST(LevelListTest, RefreshNeverLocksAnOpenEntry) {
    this->store().SetInt(this->Flag(2), 1);
    this->MakeList({1, 2});
    // The flag is withdrawn after the entry was opened. A refresh only opens entries and leaves
    // open ones alone, so the change has no visible effect on this list.
    this->store().SetInt(this->Flag(2), 0);
    this->list->RefreshLevels();
    EXPECT_TRUE(this->IsOpen(1));
}

TYPED_TEST(LevelListTest, FlagsAreReadUnderTheKeyPrefix) {
    // The template keyword is needed because Make returns a type that depends on the fixture's
    // parameter; without it the < would be parsed as a comparison.
    this->Make("Save").template AddComponent<SaveManager>([](SaveManager& s) { s.keyPrefix = "p_"; });
    this->store().SetInt(this->Flag(2), 1);
    this->store().SetInt("p_" + this->Flag(3), 1);
    this->MakeList({1, 2, 3});
    EXPECT_TRUE(this->IsLocked(1));
    EXPECT_TRUE(this->IsOpen(2));
}

TYPED_TEST(LevelListTest, ListOfOneBindsAndRefreshesNothing) {
    // Entry 0 normally has no overlay and is pressable. Both are changed here, so a list that
    // handled its first entry would leave a trace. The auto parameter lets the same lambda accept
    // the day and the night entry type.
    this->MakeList({1}, [&](size_t, SceneObject& entry, auto&) {
        this->ButtonOf(entry).interactable = false;
        this->MakeButton("Lock", &entry);
    });
    this->store().SetInt(this->Flag(1), 1);
    this->list->RefreshLevels();
    EXPECT_FALSE(this->ButtonOf(*this->entries[0]).interactable);
    // No listener on the overlay shows that the first entry is also left out when the video
    // buttons are bound.
    EXPECT_EQ(this->ButtonOf(this->Child(*this->entries[0], 1)).onClick.listenerCount(), 0);
}

TYPED_TEST(LevelListTest, RewardedVideoOnTheOverlayOpensTheEntry) {
    this->StartAds();
    this->MakeList({1, 2, 7});
    SceneObject& overlay = this->Child(*this->entries[2], 1);
    this->Press(overlay);
    this->WatchVideo();
    // The entry sits at position 2 and has number 7. The reward stores the flag for 7, and the
    // check on flag 2 below makes sure the position was not used instead.
    EXPECT_EQ(this->Int(this->Flag(7)), 1);
    EXPECT_TRUE(this->IsOpen(2));
    EXPECT_TRUE(this->IsLocked(1));
    EXPECT_FALSE(this->Has(this->Flag(2)));
}

TYPED_TEST(LevelListTest, VideoClosedEarlyChangesNothingAndCanBeAskedAgain) {
    this->StartAds();
    this->MakeList({1, 2});
    SceneObject& overlay = this->Child(*this->entries[1], 1);
    this->Press(overlay);
    this->CloseVideoEarly();
    EXPECT_FALSE(this->Has(this->Flag(2)));
    EXPECT_TRUE(this->IsLocked(1));
    // The second press proves that an early close leaves the overlay bound and ready for another
    // attempt.
    this->Press(overlay);
    this->WatchVideo();
    EXPECT_TRUE(this->IsOpen(1));
}

TYPED_TEST(LevelListTest, NoVideoLoadedGrantsNothing) {
    this->MakeList({1, 2});  // no provider: nothing is ever loaded
    this->Press(this->Child(*this->entries[1], 1));
    EXPECT_FALSE(this->RewardedVideoShown());
    EXPECT_TRUE(this->IsLocked(1));
}

TYPED_TEST(LevelListTest, EntryPressRunsOnlyItsOwnHandler) {
    int authored = 0;
    // The listener is on the button before the entry's creation step.
    this->MakeList({1}, [&](size_t, SceneObject& entry, auto&) {
        // Added before the entry's creation step, which replaces what is on the button. The
        // overlay of the generic list behaves the other way and keeps earlier listeners.
        this->ButtonOf(entry).onClick.AddListener([&] { ++authored; });
    });
    this->Press(*this->entries[0]);
    EXPECT_EQ(authored, 0);
    // The entry's own handler did run, since a scene load is waiting. Without this check, a press
    // that did nothing at all would pass too.
    EXPECT_TRUE(this->world.sceneLoadPending());
}

// ---- what a press stores ----

class DayEntryPress : public LevelListTest<DayList>, public ::testing::WithParamInterface<bool> {};

// Runs with writes disabled and enabled. The values have to reach the store in both runs, because
// the scene loaded next depends on them being there.
TEST_P(DayEntryPress, StoresTheLevelBeforeGameLoadsEvenWithWritesDisabled) {
    Make("Save").AddComponent<SaveManager>([](SaveManager& s) {
        s.keyPrefix = "p_";
        s.writesDisabled = GetParam();
    });
    MakeList({4}, [](size_t, SceneObject&, DayLevelButton& e) { e.booksCount = 3; });
    Press(*entries[0]);
    // The level number is written under two keys. "p_level" has no number appended, so it is
    // separate from the unlock flags such as "p_level4".
    EXPECT_EQ(Int("p_levelOpen"), 4);
    EXPECT_EQ(Int("p_level"), 4);
    EXPECT_EQ(Int("p_BooksCount"), 3);
    // The list is updated along with the store, so its getters give the new values without being
    // created again.
    EXPECT_EQ(list->BooksCount(), 3);
    EXPECT_EQ(list->SelectedLevel(), 4);
    EXPECT_EQ(SceneLoaded(), "Game");
}

// Bool supplies false and true, which become the writesDisabled setting of the two runs.
INSTANTIATE_TEST_SUITE_P(WriteSwitch, DayEntryPress, ::testing::Bool());

using NightEntryPress = LevelListTest<NightList>;

TEST_F(NightEntryPress, StoresTheLevelBeforeNightSceneLoads) {
    MakeList({3}, [](size_t, SceneObject&, NightLevelButton& e) {
        e.safesCount = 5;
        e.securityCount = 2;
    });
    Press(*entries[0]);
    EXPECT_EQ(Int("NightLvlOpen"), 3);
    EXPECT_EQ(Int("SafesCount"), 5);
    EXPECT_EQ(Int("SecurityCount"), 2);
    // The night list keeps its selected level under a key of its own, so a night press must not
    // touch the day selection.
    EXPECT_FALSE(Has("levelOpen"));
    EXPECT_EQ(SceneLoaded(), "NightScene");
}

// ---- remembered values ----

using DayRemembered = LevelListTest<DayList>;
using NightRemembered = LevelListTest<NightList>;

TEST_F(DayRemembered, ReadAtCreationWithDefaultOne) {
    // Fields holding something else until creation reads the store, so the defaults show.
    MakeList({1}, [&](size_t, SceneObject&, DayLevelButton&) {
        // This runs before the list's creation step, which then has to replace the 9s. A field
        // still holding 9 was never read from the store.
        list->booksCount = 9;
        list->safesCount = 9;
        list->selectedLevel = 9;
    });
    EXPECT_EQ(list->booksCount, 1);
    EXPECT_EQ(list->safesCount, 1);
    EXPECT_EQ(list->selectedLevel, 1);
    store().SetInt("BooksCount", 4);
    store().SetInt("SafesCount", 2);
    store().SetInt("levelOpen", 6);
    // A new list is needed to see the stored values, as they are read at creation.
    MakeList({1});
    EXPECT_EQ(list->booksCount, 4);
    EXPECT_EQ(list->safesCount, 2);
    EXPECT_EQ(list->selectedLevel, 6);
}

TEST_F(NightRemembered, ReadAtCreationWithDefaultOne) {
    // Same approach as for the day list, with the security count in place of the books count.
    // SafesCount is read by both kinds under the same key.
    MakeList({1}, [&](size_t, SceneObject&, NightLevelButton&) {
        list->safesCount = 9;
        list->securityCount = 9;
        list->selectedLevel = 9;
    });
    EXPECT_EQ(list->safesCount, 1);
    EXPECT_EQ(list->securityCount, 1);
    EXPECT_EQ(list->selectedLevel, 1);
    store().SetInt("SafesCount", 3);
    store().SetInt("SecurityCount", 2);
    store().SetInt("NightLvlOpen", 5);
    MakeList({1});
    EXPECT_EQ(list->safesCount, 3);
    EXPECT_EQ(list->securityCount, 2);
    EXPECT_EQ(list->selectedLevel, 5);
}

TEST_F(NightRemembered, DayFlagsDoNotOpenNightEntries) {
    // The night flag for this entry is "NightLevel2", so the day key "level2" has to be ignored.
    store().SetInt("level2", 1);
    MakeList({1, 2});
    EXPECT_TRUE(IsLocked(1));
}

}  // namespace
}  // namespace vl
