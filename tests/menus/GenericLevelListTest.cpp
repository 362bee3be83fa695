// The generic level list: presence of "ProductCap" + index opens an entry; entries
// load scenes by build index; the overlay's rewarded video stores the key.
#include <string>
#include <vector>

#include "game/menus/LevelOpen.h"
#include "game/menus/Levels.h"
#include "game/menus/SaveSceneIndex.h"
#include "game/menus/SelectLevelControl.h"
#include "tests/menus/MenuFixture.h"

namespace vl {
namespace {

// Builds lists of level entries whose lock depends on whether a store key exists, then checks
// opening, loading and the video unlock. MakeList gives each entry a level index, which need not
// equal its position: keys and scenes follow the index, while the log lines follow the position.
// The list reads the store when it is created and again on RefreshLevels, so a key stored in
// between takes effect at the next refresh. A rewarded video both stores the key and triggers that
// refresh.
class GenericLevelListTest : public test::MenuTest {
protected:
    Levels* list = nullptr;
    SaveSceneIndex* sceneIndex = nullptr;
    std::vector<SceneObject*> entries;

    // Every entry authored locked, the first one included.
    void MakeList(const std::vector<int>& levelIndices) {
        BuildScene([&] {
            SceneObject& screen = Make("Levels");
            list = screen.AddComponent<Levels>();
            for (size_t i = 0; i < levelIndices.size(); ++i) {
                SceneObject& entry = MakeButton("Level" + std::to_string(i), &screen, false);
                entry.AddComponent<SelectLevelControl>([&](SelectLevelControl& c) { c.levelIndex = levelIndices[i]; });
                // The label has to be added before the lock. IsOpen and Watch expect the overlay
                // at child 1, and swapping these lines would make them look at the label.
                Make("Label", &entry);
                SceneObject& lock = Make("Lock", &entry);
                MakeButton("Watch", &lock).AddComponent<LevelOpen>();
                // The order of this vector decides the positions that appear in the "Accept: "
                // lines.
                list->levels.emplace_back(&entry);
                entries.push_back(&entry);
            }
            sceneIndex = Make("SceneIndex").AddComponent<SaveSceneIndex>();
        });
    }
    // Both signs are required: the button reacts and the overlay is hidden. A half-opened entry
    // counts as not open.
    bool IsOpen(size_t i) const { return ButtonOf(*entries[i]).interactable && !Child(*entries[i], 1).activeSelf(); }
    SceneObject& Watch(size_t i) { return Child(Child(*entries[i], 1), 0); }
    int AcceptLines() const {
        int n = 0;
        // rfind with position 0 can match only at the start of the line, so this is a prefix test.
        // Its result adds 0 or 1 to the count.
        for (const std::string& line : logs.Infos()) n += line.rfind("Accept: ", 0) == 0;
        return n;
    }
};

TEST_F(GenericLevelListTest, PresenceOfTheKeyOpensWhateverItsValue) {
    struct Case {
        const char* what;
        bool stored;
        StoreValue value;
        bool opens;
    };
    const Case cases[] = {
        {"one", true, std::int32_t{1}, true},
        {"zero", true, std::int32_t{0}, true},
        {"two", true, std::int32_t{2}, true},
        {"a string", true, std::string("x"), true},
        {"absent", false, std::int32_t{0}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one store, so it is emptied first. Otherwise the key of an earlier case
        // would open the "absent" one.
        store().DeleteAll();
        if (c.stored) store().Set("ProductCap0", c.value);
        // MakeList appends to this vector. Without the clear, index 0 would still refer to the
        // entry of the previous case.
        entries.clear();
        MakeList({0});
        EXPECT_EQ(IsOpen(0), c.opens);
    }
}

TEST_F(GenericLevelListTest, FirstEntryIsRefreshedAndLogsItsPosition) {
    store().SetInt("ProductCap7", 0);
    store().SetInt("ProductCap3", 1);
    MakeList({7, 5, 3});
    EXPECT_TRUE(IsOpen(0));
    EXPECT_FALSE(IsOpen(1));
    EXPECT_TRUE(IsOpen(2));
    // Indices 7 and 3 have keys, the first with value 0, and sit at positions 0 and 2. The log
    // shows these positions, not the indices.
    EXPECT_EQ(logs.Infos(), (std::vector<std::string>{"Accept: 0", "Accept: 2"}));
}

TEST_F(GenericLevelListTest, EntriesSharingAnIndexOpenTogether) {
    MakeList({2, 2});
    store().SetInt("ProductCap2", 1);
    // The key was stored after the list was created, so the entries stay locked until this
    // refresh.
    list->RefreshLevels();
    EXPECT_TRUE(IsOpen(0));
    EXPECT_TRUE(IsOpen(1));
}

TEST_F(GenericLevelListTest, KeyIsReadUnderThePrefix) {
    Make("Save").AddComponent<SaveManager>([](SaveManager& s) { s.keyPrefix = "p_"; });
    store().SetInt("ProductCap0", 1);
    MakeList({0, 1});
    store().SetInt("p_ProductCap1", 1);
    list->RefreshLevels();
    // The plain "ProductCap0" exists, but with a prefix set the key looked up is "p_ProductCap0",
    // so the entry stays locked.
    EXPECT_FALSE(IsOpen(0));
    EXPECT_TRUE(IsOpen(1));
}

TEST_F(GenericLevelListTest, PressLoadsBuildIndexOneAboveTheLevelIndex) {
    struct Case {
        int levelIndex;
        const char* scene;
    };
    // Level index 0 gives build index 1, the scene "Game", and level index 2 gives build index 3,
    // the scene "Location3".
    for (const Case& c : {Case{0, "Game"}, Case{2, "Location3"}}) {
        store().SetInt("ProductCap" + std::to_string(c.levelIndex), 1);
        entries.clear();
        MakeList({c.levelIndex});
        Press(*entries[0]);
        EXPECT_EQ(sceneIndex->SceneIndex(), c.levelIndex + 1);
        EXPECT_EQ(SceneLoaded(), c.scene);
    }
}

TEST_F(GenericLevelListTest, RewardedVideoStoresTheKeyAndOpensTheEntry) {
    StartAds();
    MakeList({4, 6});
    Press(Watch(1));
    WatchVideo();
    // The pressed entry is at position 1 but has index 6, and the key is built from the index.
    EXPECT_EQ(Int("ProductCap6"), 1);
    EXPECT_TRUE(IsOpen(1));
    EXPECT_FALSE(IsOpen(0));
    EXPECT_EQ(AcceptLines(), 1);
}

TEST_F(GenericLevelListTest, EveryRefreshLogsEveryOpenEntryAgain) {
    StartAds();
    MakeList({0, 1, 2});
    Press(Watch(0));
    WatchVideo();
    StepSeconds(0.6f);  // the shared video reloads
    Press(Watch(2));
    WatchVideo();
    // The first reward refreshes with just entry 0 open and logs one line. The second refresh
    // finds entries 0 and 2 open and logs two more, so 1 + 2 makes 3.
    EXPECT_EQ(AcceptLines(), 3);  // entry 0 once, then entries 0 and 2
}

TEST_F(GenericLevelListTest, VideoClosedEarlyStoresNothing) {
    StartAds();
    MakeList({0});
    Press(Watch(0));
    CloseVideoEarly();
    EXPECT_FALSE(Has("ProductCap0"));
    EXPECT_FALSE(IsOpen(0));
}

TEST_F(GenericLevelListTest, OverlayButtonKeepsItsOtherListeners) {
    int other = 0;
    BuildScene([&] {
        SceneObject& screen = Make("Levels");
        list = screen.AddComponent<Levels>();
        SceneObject& entry = MakeButton("Level0", &screen, false);
        entry.AddComponent<SelectLevelControl>();
        Make("Label", &entry);
        SceneObject& watch = MakeButton("Watch", &Make("Lock", &entry));
        // This listener is added before LevelOpen, so the test fails if binding the video clears
        // the button's existing listeners.
        ButtonOf(watch).onClick.AddListener([&] { ++other; });
        watch.AddComponent<LevelOpen>();
        list->levels.emplace_back(&entry);
        entries.push_back(&entry);
    });
    StartAds();
    Press(Watch(0));
    EXPECT_EQ(other, 1);
    // Both listeners ran on the same press: the counter went up and the video was opened.
    EXPECT_TRUE(RewardedVideoShown());
}

}  // namespace
}  // namespace vl
