/*
 * Checks how saved values travel from SaveManager's static calls, through the key prefix and write
 * switch of the current instance, into the store of the running world. The main group runs once
 * for each backend and reads the store directly, which shows the full key names. The later tests
 * cover calls without a world, values kept in a file between two worlds, and the table of stored
 * keys. The static calls depend on a current world, so a test that needs a certain store sets it
 * before the first call.
 */
#include <filesystem>
#include <set>

#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "game/core/SaveManager.h"
#include "support/Fixture.h"
#include "support/TempDir.h"

namespace vl::test {
namespace {

namespace fs = std::filesystem;

// Memory leaves the store the world already has; only Sqlite replaces it.
enum class Backend { Memory,
                     Sqlite };

class SaveManagerTest : public WorldTest, public ::testing::WithParamInterface<Backend> {
protected:
    TempDir dir;
    // The store is swapped before the test body runs, so no value can land in the earlier one.
    void SetUp() override {
        if (GetParam() == Backend::Sqlite) {
            world.SetStore(SqliteStore::Open((dir.Path() / "progress.db").string()));
        }
    }
    // Sets the prefix and the switch inside the callback. Tests that need either must call this
    // before the first static call, since a call without an instance in the scene creates one with
    // an empty prefix.
    SaveManager& Place(const std::string& prefix, bool writesDisabled = false) {
        return *Make("Save").AddComponent<SaveManager>([&](SaveManager& s) {
            s.keyPrefix = prefix;
            s.writesDisabled = writesDisabled;
        });
    }
};

TEST_P(SaveManagerTest, WithoutSceneInstanceCreatesSingletonAndUsesBareKeys) {
    SaveManager::SetValue("levelOpen", 3);
    SceneObject* created = world.FindByPath("/(singleton) SaveManager");
    ASSERT_NE(created, nullptr);
    EXPECT_NE(created->GetComponent<SaveManager>(), nullptr);
    EXPECT_EQ(world.store().GetInt("levelOpen", 0), 3);
    EXPECT_EQ(SaveManager::GetKeyPrefix(), "");
}

TEST_P(SaveManagerTest, PrefixIsPutInFrontOfEveryKey) {
    Place("p1_");
    // The same name without the prefix is a different key. The read below therefore gives its
    // default of 1 and not 5, and the delete at the end leaves this 5 in place.
    world.store().SetInt("levelOpen", 5);  // bare key: not seen
    EXPECT_EQ(SaveManager::GetValue("levelOpen", 1), 1);
    SaveManager::SetValue("levelOpen", 4);
    SaveManager::SetValue("CameraSensa", 0.5f);
    // Text outside ASCII must come back unchanged from both backends.
    SaveManager::SetValue("name", "Анна");
    EXPECT_EQ(world.store().GetInt("p1_levelOpen", 0), 4);
    EXPECT_EQ(SaveManager::GetValue("levelOpen", 1), 4);
    EXPECT_FLOAT_EQ(SaveManager::GetValue("CameraSensa", 0.8f), 0.5f);
    EXPECT_EQ(SaveManager::GetValue("name", ""), "Анна");
    EXPECT_TRUE(SaveManager::HasValue("levelOpen"));
    SaveManager::DeleteValue("levelOpen");
    EXPECT_FALSE(SaveManager::HasValue("levelOpen"));
    EXPECT_EQ(world.store().GetInt("levelOpen", 0), 5);
}

// The switch stops SetValue for int and float alike, without an effect on reads or on direct
// writes to the store.
TEST_P(SaveManagerTest, WriteSwitchDropsSetValueOnly) {
    Place("", true);
    SaveManager::SetValue("level2", 1);
    SaveManager::SetValue("CameraSensa", 0.3f);
    EXPECT_FALSE(world.store().HasKey("level2"));
    EXPECT_FALSE(world.store().HasKey("CameraSensa"));
    world.store().SetInt("levelOpen", 3);  // direct writes under the prefix still land
    EXPECT_EQ(SaveManager::GetValue("levelOpen", 1), 3);
}

// No value is converted to a supported type: 2.5 without the f suffix is a double and is not
// stored, while a float such as 0.5f is.
TEST_P(SaveManagerTest, ValuesOfOtherTypesStoreNothing) {
    SaveManager::SetValue("d", 2.5);   // double
    SaveManager::SetValue("b", true);  // bool
    SaveManager::SetValue("l", 7LL);   // 64-bit
    EXPECT_TRUE(world.store().Keys().empty());
}

// The manager must not hold on to a destroyed instance. The replacement does not inherit the
// prefix a_, so later calls use bare keys.
TEST_P(SaveManagerTest, DestroyedInstanceIsFoundOrCreatedAgain) {
    SaveManager& first = Place("a_");
    EXPECT_EQ(SaveManager::Instance(), &first);
    world.Destroy(first.object());
    Step();
    SaveManager* again = SaveManager::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, &first);
    EXPECT_EQ(again->keyPrefix, "");
}

// The five texts follow the calls in order: no such key, key created, 12, key deleted, and again
// no such key for the second delete.
TEST_P(SaveManagerTest, DiagnosticsLogTheirTexts) {
    SaveManager& s = Place("x_", true);
    s.PrintValue("missing", StoreType::Int);
    s.CreateValue("k", 12);  // ignores the write switch
    s.PrintValue("k", StoreType::Int);
    s.DeleteValueVerbose("k");
    s.DeleteValueVerbose("k");
    EXPECT_EQ(logs.Infos(), (std::vector<std::string>{"Такого ключа не существует", "Ключ создан", "12", "Ключ удалён",
                                                      "Такого ключа не существует"}));
    EXPECT_FALSE(world.store().HasKey("x_k"));
}

// The table's keys: absent reads give the table's default, writes honour the switch as the
// table (or, for a key with both kinds of writes, the writer) says, all under the prefix.
TEST_P(SaveManagerTest, TableKeysReadTheirDefaultsAndWriteAsTheTableSays) {
    // The switch is on, so each write below lands only if its key or its writer is exempt from it.
    Place("p_", true);
    EXPECT_EQ(SaveManager::Get(stored::LevelOpen), 1);
    EXPECT_FLOAT_EQ(SaveManager::Get(stored::CameraSensa), 0.8f);
    EXPECT_EQ(SaveManager::Get(stored::DayLevelPassed[2]), 0);
    SaveManager::Set(stored::LevelOpen, 3);                                  // progress: lands
    SaveManager::Set(stored::PrivacyPolicyOnStart, 1);                       // dropped
    SaveManager::Set(stored::DayLevelPassed[2], 1, WriteSwitch::Applies);    // dropped
    SaveManager::Set(stored::NightLevelPassed[4], 1, WriteSwitch::Ignored);  // lands
    SaveManager::Set(stored::CameraSensa, 0.25f);                            // lands
    // Keys come back in byte order and not in the order of writing, so capital letters sort before
    // the small l of levelOpen.
    EXPECT_EQ(world.store().Keys(), (std::vector<std::string>{"p_CameraSensa", "p_NightLevel4", "p_levelOpen"}));
    EXPECT_EQ(SaveManager::Get(stored::LevelOpen), 3);
    EXPECT_TRUE(SaveManager::Has(stored::NightLevelPassed[4]));
    EXPECT_FALSE(SaveManager::Has(stored::DayLevelPassed[2]));
}

INSTANTIATE_TEST_SUITE_P(Stores, SaveManagerTest, ::testing::Values(Backend::Memory, Backend::Sqlite),
                         [](const auto& info) { return info.param == Backend::Memory ? "Memory" : "Sqlite"; });

// Outside any world (a call from a host's start-up or shut-down, say) there is no store: reads
// give their defaults, writes go nowhere, and each call says so in one line.
TEST(SaveManagerWithoutWorld, ReadsDefaultsWritesNothingAndSaysSo) {
    LogCapture logs;
    // The test means something only if no world is alive, so it stops here if one still is.
    ASSERT_EQ(World::Current(), nullptr);
    EXPECT_EQ(SaveManager::GetKeyPrefix(), "");
    EXPECT_EQ(SaveManager::GetValue("levelOpen", 4), 4);
    EXPECT_FLOAT_EQ(SaveManager::GetValue("CameraSensa", 0.8f), 0.8f);
    EXPECT_EQ(SaveManager::GetValue("name", "x"), "x");
    SaveManager::SetValue("levelOpen", 2);
    EXPECT_FALSE(SaveManager::HasValue("levelOpen"));
    SaveManager::DeleteValue("levelOpen");
    // One line for each call above: the prefix, three reads, two calls that change the store and
    // one HasValue.
    EXPECT_EQ(logs.Errors().size(), 7u);
    EXPECT_TRUE(logs.HasError("SaveManager.SetValue(\"levelOpen\"): no world is running, so there is no store"));
}

// The inner scopes end the first world before the second opens the same file. Nothing saves
// explicitly in between, so the values must have reached the file by the time the first world is
// gone.
TEST(SaveManagerFile, ProgressSurvivesARestart) {
    TempDir dir;
    std::string path = (dir.Path() / "progress.db").string();
    {
        World world;
        world.SetStore(SqliteStore::Open(path));
        SaveManager::SetValue("levelOpen", 6);
        SaveManager::SetValue("CameraSensa", 1.25f);
    }
    {
        World world;
        world.SetStore(SqliteStore::Open(path));
        EXPECT_EQ(SaveManager::GetValue("levelOpen", 1), 6);
        EXPECT_FLOAT_EQ(SaveManager::GetValue("CameraSensa", 0.8f), 1.25f);
    }
}

// Two rows for one stored key would let two writers disagree on its type or default.
TEST(StoredKeyTable, EveryKeyHasOneRowAndItsRowsType) {
    // The numbered flag is part of the identity, so a plain key and a numbered one may share a
    // name; two rows alike in both fail.
    std::set<std::pair<std::string_view, bool>> seen;
    for (const StoredKeyRow& row : StoredKeyTable()) {
        EXPECT_TRUE(seen.insert({row.name, row.numbered}).second) << row.name << " is in the table twice";
        EXPECT_FALSE(row.writtenBy.empty()) << row.name;
    }
}

}  // namespace
}  // namespace vl::test
