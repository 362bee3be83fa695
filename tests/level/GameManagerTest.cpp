// The level controller: set-up from the stored progress, the search, books and the
// exit, caught and revive, the exit state, and what winning stores.
#include <map>
#include <set>

#include "game/enemies/CrawlingVorlaine.h"
#include "tests/level/LevelFixture.h"

namespace vl {
namespace {

using test::LevelLayout;
using test::LevelTest;

// ---------------------------------------------------------------- set-up

using SetUpTest = LevelTest;

// Drives a level through its controller and checks the scene, the counters and the store at each
// stage. Progress has to be stored before the level starts, because set-up turns it into hidden
// books, locked doors and active keys. Tests that change a controller field which set-up reads,
// such as lockedDoorCount or night, call BuildLevel, set the field and then Step. After that,
// searches raise booksFound until the exit shows, a catch or the exit changes the state, and the
// OK and No buttons decide what is stored and which scene loads.
TEST_F(SetUpTest, WithNoStoredProgressLevelOneHidesOneBook) {
    StartLevel();
    EXPECT_EQ(level->levelNumber, 1);
    EXPECT_EQ(level->booksRequired, 1);
    EXPECT_EQ(BooksHidden(), 1);
    EXPECT_EQ(level->state, LevelState::Playing);
    EXPECT_EQ(GameManager::instance.get(), level);
}

TEST_F(SetUpTest, StoredProgressHidesThatManyBooksAndLocksAsManyDoorsAsKeys) {
    store().SetInt("levelOpen", 3);
    store().SetInt("BooksCount", 8);
    StartLevel();
    EXPECT_EQ(level->levelNumber, 3);
    EXPECT_EQ(level->booksRequired, 8);
    EXPECT_EQ(BooksHidden(), 8);
    // The number of locked doors is drawn at random, so only its range can be checked here. The
    // locked doors and active keys must then agree with whatever was drawn.
    ASSERT_GE(level->lockedDoorCount, 1);
    ASSERT_LE(level->lockedDoorCount, 7);
    EXPECT_EQ(static_cast<int>(LockedDoors().size()), level->lockedDoorCount);
    EXPECT_EQ(KeysActive(), level->lockedDoorCount);
    EXPECT_EQ(level->doorLocks.size(), 7u);
    EXPECT_EQ(level->searchSpots.size(), 15u);
    for (SceneObject* door : doors) {
        // An enabled DoorLock means a locked door: its collider is on, and its opener and animator
        // are off. An unlocked door has all four the other way round.
        const bool locked = door->GetComponent<DoorLock>()->enabled();
        SCOPED_TRACE(door->name());
        EXPECT_EQ(door->GetComponent<BoxCollider>()->enabled(), locked);
        EXPECT_EQ(door->GetComponent<DoorOpen>()->enabled(), !locked);
        EXPECT_EQ(door->GetComponent<Animator>()->enabled(), !locked);
    }
    // The streamed front() is evaluated only when the check fails, and then the list has at least
    // one entry.
    EXPECT_TRUE(logs.Errors().empty()) << logs.Errors().front();
}

TEST_F(SetUpTest, TheSaveManagerPrefixIsReadAndBareKeysAreNot) {
    store().SetInt("levelOpen", 2);
    store().SetInt("BooksCount", 2);
    // The prefixed values differ from the bare ones, so reading the wrong pair would give level 2
    // with 2 books instead of level 5 with 6.
    store().SetInt("p_levelOpen", 5);
    store().SetInt("p_BooksCount", 6);
    StartLevel({.keyPrefix = "p_"});
    EXPECT_EQ(level->levelNumber, 5);
    EXPECT_EQ(level->booksRequired, 6);
    EXPECT_EQ(BooksHidden(), 6);
}

TEST_F(SetUpTest, LockedDoorCountIsDrawnFromOneToSeven) {
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        SceneObject& o = Make("Controller");
        // The count is read before any Step, so it has to be drawn on creation. With 300 even
        // draws the chance of missing one of the seven values is far below one in a billion.
        seen.insert(o.AddComponent<GameManager>()->lockedDoorCount);
        // Each controller is destroyed, and a Step run, before the next is made, so they do not
        // pile up in the world.
        world.Destroy(o);
        Step();
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6, 7}));
}

// A scene with fewer spots, doors or keys than the level asks for: what there is
// is used, and one error line says what is short.
struct ShortCase {
    // Used as the last part of the test's name, so it has to be unique among the cases and hold
    // only letters, digits or underscores.
    const char* name;
    int spots, doors, keys;
    int books, locked;  // asked for
    // hidden is the smaller of spots and books. lockedDoors and keysActive are both the smallest
    // of doors, keys and locked, so no door is locked without a key for it: 7 doors, 2 keys and 6
    // asked for give 2 locked doors.
    int hidden, lockedDoors, keysActive;
    std::vector<std::string> told;  // parts of the one error line; none: no line
};

class ShortSceneTest : public LevelTest, public ::testing::WithParamInterface<ShortCase> {};

TEST_P(ShortSceneTest, UsesWhatThereIsAndSaysWhatIsShort) {
    const ShortCase& c = GetParam();
    store().SetInt("BooksCount", c.books);
    BuildLevel({.spots = c.spots, .doors = c.doors, .keys = c.keys});
    // Replaces the random draw before the Step in which set-up uses it.
    level->lockedDoorCount = c.locked;
    Step();
    EXPECT_EQ(BooksHidden(), c.hidden);
    EXPECT_EQ(static_cast<int>(LockedDoors().size()), c.lockedDoors);
    EXPECT_EQ(KeysActive(), c.keysActive);
    // Set-up writes the number it could really lock back into the field, so later readers see that
    // and not the number asked for.
    EXPECT_EQ(level->lockedDoorCount, c.lockedDoors);
    if (c.told.empty()) {
        EXPECT_EQ(ErrorLines("GameManager"), 0);
    } else {
        // All shortages share one line. "AllShort" expects three parts, and each must be found on
        // exactly one error line.
        ASSERT_EQ(ErrorLines("is short for this level"), 1);
        for (const std::string& part : c.told) EXPECT_EQ(ErrorLines(part), 1) << part;
    }
}

// The wording follows the number: one door is told as "1 door", while 0 and 3 take the plural.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortSceneTest,
    ::testing::Values(
        ShortCase{"Enough", 15, 7, 7, 15, 7, 15, 7, 7, {}},
        ShortCase{"FewerSpots", 10, 7, 7, 15, 3, 10, 3, 3, {"10 search spots for 15 books"}},
        ShortCase{"FewerDoors", 15, 5, 7, 4, 7, 4, 5, 5, {"5 doors for 7 locked doors"}},
        ShortCase{"FewerKeys", 15, 7, 2, 4, 6, 4, 2, 2, {"2 key objects for 6 keys"}},
        ShortCase{"AllShort", 3, 1, 0, 5, 4, 3, 0, 0, {"3 search spots for 5 books", "1 door for 4 locked doors", "0 key objects for 4 keys"}},
        ShortCase{"EmptyScene", 0, 0, 0, 1, 1, 0, 0, 0, {"0 search spots for 1 book"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SetUpTest, AShortSceneIsStillWonWithTheBooksItHolds) {
    store().SetInt("BooksCount", 15);
    StartLevel({.spots = 2});
    // booksRequired drops from the stored 15 to the 2 spots there are. Left at 15, it could not be
    // reached and the exit would stay hidden.
    EXPECT_EQ(level->booksRequired, 2);
    SearchSpot(SpotWithBook(true));
    SearchSpot(SpotWithBook(true));
    EXPECT_TRUE(exit->activeSelf());
}

// A level with nothing to find opens its exit at once; a negative stored count is none.
struct NoBookCase {
    const char* name;
    int stored;  // "BooksCount"
    int spots;
    const char* counter;
};

class NoBookTest : public LevelTest, public ::testing::WithParamInterface<NoBookCase> {};

// There are three ways to need no book: a stored 0, a stored -3 taken as 0, and 4 books asked for
// with no spot to hide them in. In each the exit must show without a search.
TEST_P(NoBookTest, TheExitShowsAtStart) {
    const NoBookCase& c = GetParam();
    store().SetInt("BooksCount", c.stored);
    StartLevel({.spots = c.spots});
    StepSeconds(0.2f);
    EXPECT_EQ(level->booksRequired, 0);
    EXPECT_EQ(BooksHidden(), 0);
    EXPECT_TRUE(exit->activeSelf());
    EXPECT_EQ(bookCount->text, c.counter);
}

INSTANTIATE_TEST_SUITE_P(Cases, NoBookTest,
                         ::testing::Values(NoBookCase{"Zero", 0, 15, "0/0"}, NoBookCase{"Negative", -3, 15, "0/0"},
                                           NoBookCase{"NoSpot", 4, 0, "0/0"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- search

using SearchTest = LevelTest;

TEST_F(SearchTest, TheBarEmptiesOverFiveSecondsWhileThePlayerIsHeld) {
    StartLevel();
    Search* spot = SpotWithBook(true);
    // Starting a search swaps the button for the panel and disables both the player and the look
    // control; all of that has to be undone when the bar runs out.
    PressSearch(spot);
    EXPECT_TRUE(searchPanel->activeSelf());
    EXPECT_FALSE(searchButton->activeSelf());
    EXPECT_FALSE(level->player->enabled());
    EXPECT_FALSE(look->enabled());
    EXPECT_TRUE(interaction->IsSearching());
    ASSERT_EQ(mixer->Played("SearchClip").size(), 1u);

    StepSeconds(2.5f);
    EXPECT_NEAR(barFill->fillAmount, 0.5f, 0.02f);
    EXPECT_EQ(level->booksFound, 0);
    // Brings the search to 4.95 seconds, just before its end. The 0.1 below takes it to 5.05, just
    // after.
    StepSeconds(2.45f);
    EXPECT_TRUE(searchPanel->activeSelf());
    StepSeconds(0.1f);
    EXPECT_EQ(barFill->fillAmount, 0.0f);
    EXPECT_FALSE(searchPanel->activeSelf());
    EXPECT_EQ(level->booksFound, 1);
    // A finished search is marked by searchable alone. holdsBook stays true, so it does not tell
    // whether the book is still there to find.
    EXPECT_FALSE(spot->searchable);
    EXPECT_TRUE(spot->holdsBook);
    EXPECT_TRUE(level->player->enabled());
    EXPECT_TRUE(look->enabled());
    EXPECT_FALSE(interaction->IsSearching());
    EXPECT_EQ(mixer->Played("SearchResult").size(), 1u);
}

TEST_F(SearchTest, ASceneMayShortenTheSearch) {
    StartLevel();
    // Changed after set-up and before the press, and still used by the search. One second of two
    // leaves the bar at 0.5.
    level->searchDuration = 2;
    PressSearch(SpotWithBook(true));
    StepSeconds(1.0f);
    EXPECT_NEAR(barFill->fillAmount, 0.5f, 0.02f);
    StepSeconds(1.1f);
    EXPECT_EQ(level->booksFound, 1);
}

TEST_F(SearchTest, AnEmptySpotRunsTheBarButCountsNothing) {
    StartLevel();
    Search* spot = SpotWithBook(false);
    // An empty spot looks and sounds the same as a full one while the bar runs. The difference
    // comes at the end: no result sound, and no change to the counters.
    PressSearch(spot);
    StepSeconds(2.5f);
    EXPECT_TRUE(searchPanel->activeSelf());
    EXPECT_NEAR(barFill->fillAmount, 0.5f, 0.02f);
    EXPECT_FALSE(level->player->enabled());
    StepSeconds(2.6f);
    EXPECT_FALSE(searchPanel->activeSelf());
    EXPECT_TRUE(level->player->enabled());
    EXPECT_EQ(level->booksFound, 0);
    EXPECT_EQ(level->keyCount, 0);
    // An empty spot is used up by its search just like one with a book.
    EXPECT_FALSE(spot->searchable);
    EXPECT_EQ(mixer->Played("SearchClip").size(), 1u);
    EXPECT_TRUE(mixer->Played("SearchResult").empty());
    EXPECT_EQ(bookCount->text, "0/1");
}

TEST_F(SearchTest, ASearchedSpotIsNotSearchedAgain) {
    StartLevel();
    Search* withBook = SpotWithBook(true);
    Search* empty = SpotWithBook(false);
    SearchSpot(withBook);
    SearchSpot(empty);
    ASSERT_EQ(level->booksFound, 1);
    for (Search* spot : {withBook, empty}) {
        PressSearch(spot);
        EXPECT_FALSE(searchPanel->activeSelf());
        // Longer than a whole search, so one started by mistake would have finished and shown up
        // in the counts below.
        StepSeconds(5.1f);
    }
    EXPECT_EQ(level->booksFound, 1);
    // Two plays, one from each spot's first search; the repeated presses add none.
    EXPECT_EQ(mixer->Played("SearchClip").size(), 2u);
}

TEST_F(SearchTest, ASecondPressDuringASearchCountsTheBookOnce) {
    StartLevel();
    PressSearch(SpotWithBook(true));
    StepSeconds(1);
    // The search button is hidden by now, so the second press goes straight to the controller. The
    // 5 seconds that follow take the first search past its end.
    level->StartSearch();
    StepSeconds(5);
    EXPECT_EQ(level->booksFound, 1);
}

TEST_F(SearchTest, TheExitAppearsWithTheLastBookNotBefore) {
    store().SetInt("BooksCount", 3);
    StartLevel();
    // The empty spot comes first, so an exit that counted searches instead of books would open one
    // search too early.
    SearchSpot(SpotWithBook(false));
    SearchSpot(SpotWithBook(true));
    SearchSpot(SpotWithBook(true));
    EXPECT_EQ(level->booksFound, 2);
    EXPECT_FALSE(exit->activeSelf());
    EXPECT_FALSE(allBooks->object().activeSelf());
    SearchSpot(SpotWithBook(true));
    EXPECT_EQ(level->booksFound, 3);
    EXPECT_TRUE(exit->activeSelf());
    EXPECT_TRUE(allBooks->object().activeSelf());
    EXPECT_EQ(bookCount->text, "3/3");
}

TEST_F(SearchTest, AFoundBookShowsTheCounter) {
    store().SetInt("BooksCount", 2);
    StartLevel();
    Animator& counter = *bookCount->GetComponent<Animator>();
    // Checked before the search, so the trigger seen afterwards is known to come from the found
    // book.
    EXPECT_FALSE(counter.GetTrigger("Show"));
    SearchSpot(SpotWithBook(true));
    EXPECT_TRUE(counter.GetTrigger("Show"));
    EXPECT_EQ(bookCount->text, "1/2");
}

// ---------------------------------------------------------------- caught and revive

using CaughtTest = LevelTest;

TEST_F(CaughtTest, ACatchHoldsThePlayerAndARewardRevivesIt) {
    StartLevel({.ads = true});
    Step();  // the video loads
    // Moves the enemy close to the player, so that the revive has to send it back to the respawn
    // point.
    enemy->transform().SetPosition({2, 0, 2});
    level->OnPlayerCaught();
    EXPECT_EQ(level->state, LevelState::Caught);
    EXPECT_FALSE(level->player->enabled());
    EXPECT_FALSE(look->enabled());
    // The rewarded overlay has to be up as soon as OnPlayerCaught returns, as no Step runs in
    // between. The assert stops the test here if there is nothing to watch.
    ASSERT_EQ(network->CurrentOverlay().kind, ads::OverlayKind::Rewarded);

    ASSERT_TRUE(network->WatchToEnd());
    // The revive is looked for only after this Step, so it need not happen inside WatchToEnd
    // itself.
    Step();
    EXPECT_EQ(level->state, LevelState::Playing);
    EXPECT_EQ(enemy->transform().position(), respawn->transform().position());
    EXPECT_TRUE(level->player->enabled());
    EXPECT_TRUE(look->enabled());
    const auto played = mixer->Played("Music");
    // The music has to have been started exactly once, and to be looping and still playing after
    // the revive.
    ASSERT_EQ(played.size(), 1u);
    EXPECT_TRUE(played[0].loop);
    EXPECT_TRUE(played[0].playing());
}

TEST_F(CaughtTest, WithoutARewardTheLevelStaysCaught) {
    StartLevel({.ads = true});
    Step();
    level->OnPlayerCaught();
    // Closing the overlay early earns no reward. The second that follows gives a mistaken revive
    // time to show.
    ASSERT_TRUE(network->Close());
    StepSeconds(1);
    EXPECT_EQ(level->state, LevelState::Caught);
    EXPECT_FALSE(level->player->enabled());
}

// A caught player must not take control back through a search: the catch hides
// the prompts, the aim scan offers none while caught and the search does not start.
TEST_F(CaughtTest, ACaughtPlayerIsOfferedNothingAndCannotSearch) {
    StartLevel();
    Search* spot = SpotWithBook(true);
    spot->transform().SetPosition({0, 0, 2});  // straight ahead of the player
    spot->object().AddComponent<BoxCollider>();
    // Gives the aim scan time to find the spot. The assert below makes sure the button was really
    // on offer before the catch hides it.
    StepSeconds(1.1f);
    ASSERT_TRUE(searchButton->activeSelf());
    // Shown by hand, as no door is near, so that the catch has a second prompt to hide.
    openDoorButton->SetActive(true);

    level->OnPlayerCaught();
    EXPECT_FALSE(searchButton->activeSelf());
    EXPECT_FALSE(openDoorButton->activeSelf());
    // Time for the aim scan to run again; it must not bring the button back while the spot is
    // still straight ahead.
    StepSeconds(0.5f);
    EXPECT_FALSE(searchButton->activeSelf());

    level->StartSearch();  // a tap already on its way
    EXPECT_FALSE(searchPanel->activeSelf());
    // Longer than a full search, so a started one would have counted the book, used up the spot
    // and given control back.
    StepSeconds(5.1f);
    EXPECT_EQ(level->booksFound, 0);
    EXPECT_TRUE(spot->searchable);
    EXPECT_FALSE(level->player->enabled());
    EXPECT_FALSE(look->enabled());
    EXPECT_EQ(level->state, LevelState::Caught);
}

// Every enemy after the player or at them goes back at a revive, blind for the
// catch cooldown; one patrolling far away is left alone.
TEST_F(CaughtTest, ARevivePutsBackEveryEnemyAtThePlayer) {
    StartLevel();
    // Makes one more enemy at a given place. It shares the first enemy's patrol route and starts
    // with the given chasing flag.
    auto second = [&](const char* name, Vec3 at, bool chasing) {
        SceneObject& o = At(name, at);
        return o.AddComponent<CrawlingVorlaine>([&](CrawlingVorlaine& c) {
            c.patrolRoute = enemy->patrolRoute;
            c.isChasing = chasing;
            c.SetEnabled(false);  // no agent: only its respawn matters here
        });
    };
    // One enemy for each reason and one for neither: "Chaser" is far off but chasing, "Near" is
    // close but not chasing, and "Far" is distant and not chasing.
    Character* chasing = second("Chaser", {20, 0, 20}, true);
    Character* near = second("Near", {1, 0, 2}, false);
    Character* far = second("Far", {40, 0, 40}, false);
    level->OnPlayerCaught();
    level->RevivePlayer();
    for (Character* back : {chasing, near}) {
        SCOPED_TRACE(back->object().name());
        EXPECT_EQ(back->transform().position(), respawn->transform().position());
        EXPECT_FALSE(back->isChasing);
        EXPECT_TRUE(back->blinded);
    }
    EXPECT_EQ(far->transform().position(), (Vec3{40, 0, 40}));
    EXPECT_FALSE(far->blinded);
    // The blindness has to wear off by itself after the cooldown, even though these components are
    // disabled.
    StepSeconds(level->enemyCatchCooldown + 0.1f);
    EXPECT_FALSE(chasing->blinded);
    EXPECT_FALSE(near->blinded);
}

TEST_F(CaughtTest, ReviveAlwaysEndsPlaying) {
    StartLevel();
    for (LevelState from : {LevelState::Playing, LevelState::Won, LevelState::Caught}) {
        // The state is set directly, without the event that normally leads to it, so the result
        // depends on RevivePlayer alone. Even Won goes back to Playing.
        level->state = from;
        level->RevivePlayer();
        EXPECT_EQ(level->state, LevelState::Playing);
    }
}

// ---------------------------------------------------------------- exit

TEST_F(LevelTest, ReachingTheExitTwiceChangesNothingTheSecondTime) {
    StartLevel();
    level->OnExitReached();
    EXPECT_EQ(level->state, LevelState::Won);
    EXPECT_FALSE(level->player->enabled());
    level->player->SetEnabled(true);  // so a second disable would show
    level->OnExitReached();
    EXPECT_EQ(level->state, LevelState::Won);
    EXPECT_TRUE(level->player->enabled());
}

TEST_F(LevelTest, AnExitReachedWhileCaughtWins) {
    StartLevel();
    level->state = LevelState::Caught;
    // Being caught does not bar the exit, unlike a search, which does not start in that state.
    level->OnExitReached();
    EXPECT_EQ(level->state, LevelState::Won);
}

// ---------------------------------------------------------------- level complete

struct ProgressCase {
    int level;
    // What OK should store for the level after this one. A row with -1 in all three is a level
    // with no successor in the table.
    int safes, open, books;  // -1: not written
};

class ProgressTest : public LevelTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressTest, OkStoresTheNextLevelAndReloadsTheGame) {
    const ProgressCase& c = GetParam();
    // Only the level is stored beforehand, so SafesCount and BooksCount are there afterwards only
    // if OK wrote them.
    store().SetInt("levelOpen", c.level);
    StartLevel();
    ASSERT_EQ(level->levelNumber, c.level);
    PressOk();
    EXPECT_EQ(Int("SafesCount"), c.safes);
    // This key was written above, so "not written" shows as the old level number and not as -1.
    EXPECT_EQ(Int("levelOpen"), c.open < 0 ? c.level : c.open);
    EXPECT_EQ(Int("BooksCount"), c.books);
    // The passed flag carries the number of the level just played, and is written even for levels
    // such as 0, 8 and 12 that open no next one.
    EXPECT_EQ(Int("level" + std::to_string(c.level)), 1);
    EXPECT_EQ(SceneLoaded(), "Game");
}

// Levels 1 to 6 store twice the next level's number as books: level 3 gives 4 * 2 = 8. Level 7
// breaks the pattern, with 15 books and the safes staying at 7 while level 8 opens.
INSTANTIATE_TEST_SUITE_P(Levels, ProgressTest,
                         ::testing::Values(ProgressCase{1, 2, 2, 4}, ProgressCase{2, 3, 3, 6}, ProgressCase{3, 4, 4, 8},
                                           ProgressCase{4, 5, 5, 10}, ProgressCase{5, 6, 6, 12},
                                           ProgressCase{6, 7, 7, 14}, ProgressCase{7, 7, 8, 15},
                                           ProgressCase{8, -1, -1, -1}, ProgressCase{12, -1, -1, -1},
                                           ProgressCase{0, -1, -1, -1}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

TEST_F(LevelTest, NextLevelTableHasNothingOutsideTheDays) {
    // The table covers levels 1 to 7, so 0 and 8 are the nearest numbers on either side. A missing
    // entry converts to false.
    for (int outside : {-1, 0, 8, 100}) EXPECT_FALSE(GameManager::NextLevelProgressFor(outside)) << outside;
}

TEST_F(LevelTest, WithWritesDisabledOkStillStoresTheNextLevelButNotThePassedFlag) {
    store().SetInt("levelOpen", 2);
    // writesDisabled holds back the passed flag "level2" but not the progress: level 3 opens with
    // the same 3 safes and 6 books as in a normal run from level 2.
    StartLevel({.writesDisabled = true});
    PressOk();
    EXPECT_EQ(Int("levelOpen"), 3);
    EXPECT_EQ(Int("SafesCount"), 3);
    EXPECT_EQ(Int("BooksCount"), 6);
    EXPECT_FALSE(store().HasKey("level2"));
}

TEST_F(LevelTest, OkWritesUnderThePrefix) {
    store().SetInt("q_levelOpen", 1);
    // The prefix applies to reading and writing alike: level 1 is read from "q_levelOpen", and
    // both the next level and the passed flag go back under "q_".
    StartLevel({.keyPrefix = "q_"});
    PressOk();
    EXPECT_EQ(Int("q_levelOpen"), 2);
    EXPECT_EQ(Int("q_level1"), 1);
    EXPECT_FALSE(store().HasKey("levelOpen"));
}

// Every key with its value, so a value written again differently shows as well as a new key.
std::map<std::string, std::string> Snapshot(const KeyValueStore& store) {
    std::map<std::string, std::string> out;
    // Each key is read as an integer, a float and a string, because the snapshot does not know
    // which type it was stored as.
    for (const std::string& key : store.Keys())
        out[key] = std::to_string(store.GetInt(key, -1)) + "/" + std::to_string(store.GetFloat(key, -1)) + "/" +
                   store.GetString(key, "");
    return out;
}

TEST_F(LevelTest, NoAfterAWinStoresNothingAndLoadsTheMenu) {
    store().SetInt("levelOpen", 3);
    StartLevel();
    level->OnExitReached();
    // Taken after the win and before the button, so a difference afterwards can only come from
    // answering No.
    const auto before = Snapshot(store());
    PressNo();
    EXPECT_EQ(SceneLoaded(), "Main");
    EXPECT_EQ(Snapshot(store()), before);
}

// ---------------------------------------------------------------- night levels

// A night level plays the night its list entry stored, with the entry's safes as its books.
TEST_F(SetUpTest, ANightLevelReadsTheNightEntrysValues) {
    // The day values, 6 and 12, differ from the night's 3 and 3, so a controller reading the day
    // keys would show at once.
    store().SetInt("levelOpen", 6);
    store().SetInt("BooksCount", 12);
    store().SetInt("NightLvlOpen", 3);
    store().SetInt("SafesCount", 3);
    BuildLevel();
    // Has to be set before the Step, because set-up chooses by it which keys to read.
    level->night = true;
    Step();
    EXPECT_EQ(level->levelNumber, 3);
    EXPECT_EQ(level->booksRequired, 3);
    EXPECT_EQ(BooksHidden(), 3);
}

// What OK should store after a given night. In a row of -1 the stored night stays as it was and
// neither count appears.
struct NightCase {
    int night;
    int open, safes, security;  // -1: not written
};

class NightProgressTest : public LevelTest, public ::testing::WithParamInterface<NightCase> {};

TEST_P(NightProgressTest, OkOpensTheNextNightAndReloadsTheNightScene) {
    const NightCase& c = GetParam();
    store().SetInt("NightLvlOpen", c.night);
    BuildLevel();
    level->night = true;
    Step();
    level->OnExitReached();
    PressOk();
    EXPECT_EQ(Int("NightLvlOpen"), c.open < 0 ? c.night : c.open);
    EXPECT_EQ(Int("SafesCount"), c.safes);
    EXPECT_EQ(Int("SecurityCount"), c.security);
    // The night flag is numbered for the night that opens, not the one just played: night 1 writes
    // "NightLevel2", where a day level 1 writes "level1".
    EXPECT_EQ(Int("NightLevel" + std::to_string(c.night + 1)), c.open < 0 ? -1 : 1);
    // A night win must leave the day's progress alone, so neither the day's open level nor its
    // passed flag may appear.
    EXPECT_FALSE(store().HasKey("levelOpen"));
    EXPECT_FALSE(store().HasKey("level" + std::to_string(c.night)));
    EXPECT_EQ(SceneLoaded(), "NightScene");
}

// Night 4 is the last that opens another, storing 5 for the open night and the safes and 6 for
// security. Nights 5 and 0 store nothing but still reload the night scene.
INSTANTIATE_TEST_SUITE_P(Nights, NightProgressTest,
                         ::testing::Values(NightCase{1, 2, 2, 3}, NightCase{4, 5, 5, 6}, NightCase{5, -1, -1, -1},
                                           NightCase{0, -1, -1, -1}),
                         [](const auto& info) { return "Night" + std::to_string(info.param.night); });

TEST_F(LevelTest, NoAfterANightWinStoresNothingAndLoadsTheMenu) {
    store().SetInt("NightLvlOpen", 2);
    BuildLevel();
    level->night = true;
    Step();
    level->OnExitReached();
    // As with the day level, the snapshot follows the win, so it is the No answer that must leave
    // the store unchanged.
    const auto before = Snapshot(store());
    PressNo();
    EXPECT_EQ(SceneLoaded(), "Main");
    EXPECT_EQ(Snapshot(store()), before);
}

// ---------------------------------------------------------------- sighting timer

TEST_F(LevelTest, LookingAwayFromTheTitleEnemyRunsTheSightingTimer) {
    StartLevel();
    // With a hold of 1 second and a tail of 0.5, the point is set at about 1 second and the
    // sighting ends at about 1.5. The steps below look at 0.9, 1.2 and 1.7 seconds.
    level->sightingHoldTime = 1;
    level->sightingTailTime = 0.5f;
    SceneObject& reference = At("Reference", {3, 7, 9});
    level->sightReference = &reference.transform();
    player->transform().SetPosition({0, 2, 0});
    level->NotifyEnemySighted();
    EXPECT_TRUE(level->enemySighted);
    StepSeconds(0.9f);
    // During the hold the point keeps its zero value, although the enemy already counts as
    // sighted.
    EXPECT_EQ(level->sightPoint, Vec3{});
    StepSeconds(0.3f);
    // x and z come from the reference, but its height of 7 does not: 1.75 is a quarter unit below
    // the player's 2.
    EXPECT_EQ(level->sightPoint, (Vec3{3, 1.75f, 9}));
    EXPECT_TRUE(level->enemySighted);
    StepSeconds(0.5f);
    EXPECT_FALSE(level->enemySighted);
}

}  // namespace
}  // namespace vl
