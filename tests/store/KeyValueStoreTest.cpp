// The rules every key-value store keeps, run against the in-memory store and the SQLite file
// store. Each check runs on the live store and again after reopening it: for the file store
// that proves the change reached the file.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <set>

#include "engine/platform/Log.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/SqliteStore.h"
#include "store/StoreTestFiles.h"

namespace vl {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// The fixture is a template over its backend and uses just two calls, Store() and Reopen(). A
// further backend needs the same two.
class MemoryBackend {
public:
    KeyValueStore& Store() { return store_; }
    void Reopen() {}  // memory lives as long as the store object

private:
    MemoryStore store_;
};

class SqliteBackend {
public:
    KeyValueStore& Store() { return *store_; }
    // Frees the old store, so a reference taken from Store() before this call must not be used
    // after it.
    void Reopen() {
        // Closes the old store first. With the assignment alone, Open would run while the old
        // store still had the file open.
        store_.reset();
        store_ = SqliteStore::Open(path_);
    }

private:
    // The order of these members matters: the path is built from the folder and the store from the
    // path. Destruction runs backwards, so the store closes before its folder object goes.
    test::TempDir dir_;
    std::filesystem::path path_ = dir_.Path() / "progress.db";
    std::unique_ptr<SqliteStore> store_ = SqliteStore::Open(path_);
};

// Same value and type; floats compare bit for bit (so -0 differs from 0), NaN equals NaN.
bool SameValue(const StoreValue& a, const StoreValue& b) {
    // Int 5 and float 5.0 are different values here. The check also guards the std::get below,
    // which throws when b holds another type.
    if (a.index() != b.index()) return false;
    if (const auto* f = std::get_if<float>(&a)) {
        float g = std::get<float>(b);
        // With == alone, -0.0f would equal 0.0f and a NaN would not equal itself. Any two NaNs
        // count as the same, whatever their bits.
        return std::isnan(*f) ? std::isnan(g) : std::bit_cast<std::uint32_t>(*f) == std::bit_cast<std::uint32_t>(g);
    }
    return a == b;
}

// Used for failure messages, where a null pointer means the key was not found, and also as a
// source of distinct keys: int 5 gives "int 5" and 2.5f gives "float 2.500000".
std::string Describe(const StoreValue* value) {
    if (!value) return "absent";
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>)
                return "string \"" + v + "\"";
            else if constexpr (std::is_same_v<T, float>)
                return "float " + std::to_string(v);
            else
                return "int " + std::to_string(v);
        },
        *value);
}

// The base class depends on Backend, so test bodies have to reach its members through this->.
template <typename Backend>
class KeyValueStoreTest : public ::testing::Test {
protected:
    // Normal use never logs an error.
    void TearDown() override { EXPECT_THAT(log_.Errors(), IsEmpty()); }

    KeyValueStore& store() { return backend_.Store(); }

    // The check runs twice and must therefore only read; tests do their writes before calling
    // this. The store is fetched again after Reopen because the file backend has replaced it by
    // then.
    template <typename Check>
    void LiveAndReopened(Check check) {
        {
            SCOPED_TRACE("live store");
            check(store());
        }
        backend_.Reopen();
        {
            SCOPED_TRACE("reopened store");
            check(store());
        }
    }

    void ExpectValue(const KeyValueStore& s, std::string_view key, const StoreValue& expected) {
        // Find answers null for an absent key, so the pointer is tested before SameValue reads
        // through it.
        const StoreValue* actual = s.Find(key);
        EXPECT_TRUE(actual && SameValue(*actual, expected))
            << "key \"" << key << "\": expected " << Describe(&expected) << ", got " << Describe(actual);
    }

private:
    LogCapture log_;  // before the backend, which opens its file on construction
    Backend backend_;
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
class BackendNames {
public:
    template <typename T>
    static std::string GetName(int) {
        // Every type but MemoryBackend is called "Sqlite", so a third backend needs a branch of
        // its own here.
        return std::is_same_v<T, MemoryBackend> ? "Memory" : "Sqlite";
    }
};
TYPED_TEST_SUITE(KeyValueStoreTest, Backends, BackendNames);

TYPED_TEST(KeyValueStoreTest, AbsentKeyAnswersTheCallersDefault) {
    this->LiveAndReopened([](const KeyValueStore& s) {
        EXPECT_FALSE(s.HasKey("levelOpen"));
        EXPECT_EQ(s.TypeOfKey("levelOpen"), std::nullopt);
        EXPECT_EQ(s.GetInt("levelOpen", 1), 1);
        EXPECT_EQ(s.GetInt("level3"), 0);
        EXPECT_EQ(s.GetFloat("CameraSensa", 0.8f), 0.8f);
        EXPECT_EQ(s.GetFloat("CameraSensa"), 0.0f);
        EXPECT_EQ(s.GetString("name", "nobody"), "nobody");
        EXPECT_EQ(s.GetString("name"), "");
        // Asked last, after all the reads above: reading an absent key with a default must not
        // store that default.
        EXPECT_THAT(s.Keys(), IsEmpty());
    });
}

// Keys and values that a store built from SQL text would get wrong, and the limits of the types.
TYPED_TEST(KeyValueStoreTest, KeysAndValuesRoundTripExactly) {
    using namespace std::string_literals;
    struct Case {
        std::string key;
        StoreValue value;
    };
    // Keys must be unique, or a later case would overwrite an earlier one. The s suffix keeps the
    // length of a literal: "a\0b"s holds three bytes, while a plain literal turned into a string
    // would end after "a".
    const std::vector<Case> cases = {
        {"levelOpen", 3},
        {"int max", std::numeric_limits<std::int32_t>::max()},
        {"int min", std::numeric_limits<std::int32_t>::min()},
        {"minus one", -1},
        {"CameraSensa", 0.8f},
        {"negative zero", -0.0f},
        {"smallest float", std::numeric_limits<float>::denorm_min()},
        {"largest float", std::numeric_limits<float>::max()},
        {"lowest float", std::numeric_limits<float>::lowest()},
        {"infinity", std::numeric_limits<float>::infinity()},
        {"minus infinity", -std::numeric_limits<float>::infinity()},
        {"not a number", std::numeric_limits<float>::quiet_NaN()},
        {"empty string", ""s},
        {"quotes", "it's \"quoted\" `twice`"s},
        {"sql text", "'); DROP TABLE store; --"s},
        {"unicode", "Привет, мир 🎃"s},
        {"nul inside", "a\0b"s},
        {"long string", std::string(100000, 'x')},
        {"", "the empty key"s},
        {"Robert'); DELETE FROM store WHERE ('1'='1", 7},
        {"key; with; semicolons", 8},
        {"\"double\" and 'single'", 9},
        {"ключ", 10},
        {"a\0b"s, 11},  // must not collide with "a"
        {"a", 12},
        {std::string(1000, 'k'), 13},
    };
    // Everything is written before anything is checked, so a key that wrongly lands on another
    // key's row shows up as a wrong value.
    for (const Case& c : cases) this->store().Set(c.key, c.value);

    this->LiveAndReopened([&](const KeyValueStore& s) {
        std::set<std::string> expectedKeys;
        for (const Case& c : cases) {
            this->ExpectValue(s, c.key, c.value);
            EXPECT_EQ(s.TypeOfKey(c.key), TypeOf(c.value)) << c.key;
            expectedKeys.insert(c.key);
        }
        // std::set sorts strings by their bytes as unsigned values, and Keys() must give the same
        // order with no repeats: the empty key first, "a" before "a\0b", and the Cyrillic key
        // after all the ASCII ones.
        EXPECT_THAT(s.Keys(), ElementsAreArray(expectedKeys));  // byte order
    });
}

TYPED_TEST(KeyValueStoreTest, ReadWithTheWrongTypeAnswersTheDefault) {
    const StoreValue stored[] = {std::int32_t{5}, 2.5f, std::string("five")};
    for (const StoreValue& value : stored) this->store().Set(Describe(&value), value);

    this->LiveAndReopened([&](const KeyValueStore& s) {
        for (const StoreValue& value : stored) {
            const std::string key = Describe(&value);
            SCOPED_TRACE(key);
            EXPECT_TRUE(s.HasKey(key));
            const StoreType type = TypeOf(value);
            // Each getter finds its own type in one of the three rows and must give the default in
            // the other two. Nothing is converted: GetInt on 2.5f answers -7, not 2.
            EXPECT_EQ(s.GetInt(key, -7), type == StoreType::Int ? 5 : -7);
            EXPECT_EQ(s.GetFloat(key, -7.0f), type == StoreType::Float ? 2.5f : -7.0f);
            EXPECT_EQ(s.GetString(key, "default"), type == StoreType::String ? "five" : "default");
        }
    });
}

TYPED_TEST(KeyValueStoreTest, LaterWriteReplacesValueAndType) {
    // Two values of each type, so the 6 x 6 = 36 pairs cover a changed value, a changed type and
    // the same value written twice.
    const StoreValue values[] = {std::int32_t{1}, std::int32_t{2}, 0.5f, 0.25f, std::string("one"), std::string("two")};
    int n = 0;
    for (const StoreValue& first : values)
        for (const StoreValue& second : values) {
            // The number is 6 x first index + second index: 0.5f (2) followed by "one" (4) is
            // stored under "key16". The check below has to loop in the same order to find it.
            const std::string key = "key" + std::to_string(n++);
            this->store().Set(key, first);
            this->store().Set(key, second);
        }

    this->LiveAndReopened([&](const KeyValueStore& s) {
        // Counted inside the lambda because the check runs twice; a counter outside would start
        // the second run at 36.
        int i = 0;
        for (const StoreValue& first : values)
            for (const StoreValue& second : values) {
                SCOPED_TRACE(Describe(&first) + " then " + Describe(&second));
                this->ExpectValue(s, "key" + std::to_string(i++), second);
            }
        // One key for each pair: the second write has to replace the first, not add an entry
        // beside it.
        EXPECT_EQ(s.Keys().size(), std::size(values) * std::size(values));
    });
}

TYPED_TEST(KeyValueStoreTest, DeleteKeyRemovesOnlyThatKey) {
    this->store().SetInt("level1", 1);
    this->store().SetString("level2", "x");
    this->store().DeleteKey("level1");
    // Deleting an absent key is no error; TearDown would catch a logged one.
    this->store().DeleteKey("never stored");
    this->store().DeleteKey("level");  // a prefix of stored keys

    this->LiveAndReopened([](const KeyValueStore& s) {
        EXPECT_FALSE(s.HasKey("level1"));
        EXPECT_EQ(s.GetInt("level1", 9), 9);
        EXPECT_EQ(s.GetString("level2"), "x");
        EXPECT_THAT(s.Keys(), ElementsAreArray({"level2"}));
    });
}

TYPED_TEST(KeyValueStoreTest, DeleteAllEmptiesTheStoreAndLaterWritesStay) {
    this->store().SetInt("a", 1);
    this->store().SetFloat("b", 2.0f);
    this->store().SetString("c", "3");
    this->store().DeleteAll();
    // Written after the wipe, so the store must still take writes and the deletion must not reach
    // forward to them.
    this->store().SetInt("after", 4);

    this->LiveAndReopened([](const KeyValueStore& s) {
        EXPECT_FALSE(s.HasKey("a"));
        EXPECT_EQ(s.GetInt("after"), 4);
        EXPECT_THAT(s.Keys(), ElementsAreArray({"after"}));
    });
}

}  // namespace
}  // namespace vl
