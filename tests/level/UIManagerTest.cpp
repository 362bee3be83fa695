// The in-game interface: wiring at start, counters, the jump scare and the
// all-books message.
#include "tests/level/LevelFixture.h"

namespace vl {
namespace {

using test::LevelTest;
using UIManagerTest = LevelTest;

// The interface is exercised through a level built in code, and judged by texts, active flags,
// colours, animator triggers and the mixer's log. UIManager looks up its panel parts and wires its
// buttons as the level starts. Tests that change the scene beforehand therefore call BuildLevel,
// make their change and then Step, while the others begin with StartLevel. Timed effects are
// checked shortly before and shortly after the moment they are due, since time moves in whole
// frames.
TEST_F(UIManagerTest, TheBookCounterReadsZeroOfNAfterATenthOfASecond) {
    store().SetInt("BooksCount", 4);
    StartLevel();
    EXPECT_EQ(UIManager::instance.get(), ui);
    StepSeconds(0.05f);
    EXPECT_EQ(bookCount->text, "");
    StepSeconds(0.07f);
    EXPECT_EQ(bookCount->text, "0/4");
}

TEST_F(UIManagerTest, StartFindsThePanelButtonsAndTheBar) {
    StartLevel();
    EXPECT_EQ(ui->okButton.get(), completePanel->transform().Find("OK")->object().GetComponent<Button>());
    EXPECT_EQ(ui->noButton.get(), completePanel->transform().Find("NO")->object().GetComponent<Button>());
    EXPECT_EQ(ui->searchBarFill.get(), barFill);
    EXPECT_TRUE(logs.Errors().empty());
}

TEST_F(UIManagerTest, ButtonsKeepWhatTheSceneWiredAndGainTheLevelActions) {
    BuildLevel();
    int sceneCalls = 0;
    // The listener is added before the interface starts. One press must reach both this listener
    // and the action that opens the search panel, so the start may add to the button but not
    // replace what is there.
    searchButton->GetComponent<Button>()->onClick.AddListener([&] { ++sceneCalls; });
    Step();
    PressSearch(SpotWithBook(true));
    EXPECT_EQ(sceneCalls, 1);
    EXPECT_TRUE(searchPanel->activeSelf());
}

TEST_F(UIManagerTest, TheDoorButtonUnlocksTheAimedAtDoor) {
    StartLevel();
    DoorLock* lock = LockedDoors().front();
    // Unlocking costs a key, so one is handed out here and the count must be back at 0 after the
    // press.
    level->SetKeyCount(1);
    level->SetCurrentDoorLock(lock);
    openDoorButton->SetActive(true);
    Press(*openDoorButton);
    EXPECT_TRUE(lock->unlocked);
    EXPECT_EQ(level->keyCount, 0);
}

TEST_F(UIManagerTest, MissingPanelPartsAreToldAndNothingBreaks) {
    BuildLevel();
    // The names are changed before the step in which the parts are looked up by name, so two
    // lookups fail while "NO" is still found.
    completePanel->transform().Find("OK")->object().SetName("Okay");
    searchPanel->transform().Find("SearchingBar")->object().SetName("Bar");
    Step();
    EXPECT_EQ(ErrorLines("no Button on the child \"OK\""), 1);
    EXPECT_EQ(ErrorLines("\"SearchingBar\""), 1);
    // With no bar to fill, the call must simply do nothing, and the button that was found must
    // still lead to "Main".
    ui->SetSearchProgress(1);
    PressNo();
    EXPECT_EQ(SceneLoaded(), "Main");
}

TEST_F(UIManagerTest, AnUnsetPanelIsToldOnce) {
    BuildLevel();
    ui->levelCompletePanel = nullptr;
    Step();
    EXPECT_EQ(ErrorLines("UIManager"), 1);
    // Two buttons hang on the panel, yet its absence is reported in a single line and not once for
    // each.
    EXPECT_EQ(ErrorLines("levelCompletePanel is not set"), 1);
    EXPECT_FALSE(ui->okButton);
    EXPECT_FALSE(ui->noButton);
}

TEST_F(UIManagerTest, TheBarShowsRemainingOverDurationKeptInRange) {
    StartLevel();
    // The full duration is 5 s, so 2.5 s left fills half the bar. Values outside the range are cut
    // off: -0.01 gives 0, and 7 gives 1 instead of 1.4.
    const std::pair<float, float> cases[] = {{5, 1}, {2.5f, 0.5f}, {0, 0}, {-0.01f, 0}, {7, 1}};
    for (auto [remaining, fill] : cases) {
        ui->SetSearchProgress(remaining);
        EXPECT_FLOAT_EQ(barFill->fillAmount, fill) << remaining;
    }
}

TEST_F(UIManagerTest, TheKeyCounterFollowsTheCount) {
    StartLevel();
    Animator& counter = *keyCount->GetComponent<Animator>();
    level->SetKeyCount(2);
    EXPECT_EQ(keyCount->text, "2");
    EXPECT_TRUE(counter.GetTrigger("Show"));
    // The trigger is cleared by hand, so that finding it set again proves that the second change,
    // a falling count, fired it too.
    counter.ResetTrigger("Show");
    level->SetKeyCount(1);
    EXPECT_EQ(keyCount->text, "1");
    EXPECT_TRUE(counter.GetTrigger("Show"));
}

TEST_F(UIManagerTest, AScareScreamsThenHidesAndRestartsTheMusic) {
    StartLevel();
    ui->ShowScare();
    EXPECT_TRUE(scareImage->activeSelf());
    ASSERT_EQ(mixer->Played("Scream").size(), 1u);
    EXPECT_FALSE(mixer->Played("Scream")[0].loop);
    StepSeconds(kScreamSeconds - 0.05f);
    EXPECT_TRUE(scareImage->activeSelf());
    EXPECT_TRUE(mixer->Played("Music").empty());
    // This crosses the end of the scream, from 0.05 s before it to 0.05 s after. The music may
    // start only then, together with the picture going away.
    StepSeconds(0.1f);
    EXPECT_FALSE(scareImage->activeSelf());
    ASSERT_EQ(mixer->Played("Music").size(), 1u);
    EXPECT_TRUE(mixer->Played("Music")[0].loop);
}

// With a source of its own the scream is not cut by a revive, and the music under it
// is turned down until it ends.
TEST_F(UIManagerTest, AScreamOnItsOwnSourceDucksTheMusicAndOutlastsARevive) {
    BuildLevel();
    player->AddComponent<AudioSource>([](AudioSource& s) { s.playOnAwake = false; });
    Step();
    AudioSource* music = player->GetComponent<SoundController>()->audioSource();
    // A volume other than 1 shows that the music goes back to its own level after the scream and
    // not simply to full.
    music->volume = 0.8f;
    music->clip = this->music;
    music->loop = true;
    music->Play();
    ui->ShowScare();
    EXPECT_FLOAT_EQ(music->volume, 0.8f * UIManager::kMusicDuck);
    StepSeconds(kScreamSeconds / 2);
    level->RevivePlayer();
    StepSeconds(0.1f);
    ASSERT_EQ(mixer->Played("Scream").size(), 1u);
    EXPECT_TRUE(mixer->Played("Scream")[0].playing());
    // The revive has restarted the music in the meantime, and it must still be turned down because
    // the scream goes on.
    EXPECT_FLOAT_EQ(music->volume, 0.8f * UIManager::kMusicDuck);
    StepSeconds(kScreamSeconds / 2);
    EXPECT_FALSE(mixer->Played("Scream")[0].playing());
    EXPECT_FLOAT_EQ(music->volume, 0.8f);
    EXPECT_TRUE(music->isPlaying());
    EXPECT_EQ(mixer->Played("Music").size(), 2u);  // started here, then by the revive only
}

TEST_F(UIManagerTest, TwoCloseScaresAreNotMerged) {
    StartLevel();
    ui->ShowScare();
    StepSeconds(0.5f);
    ui->ShowScare();
    // The first scare's end hides the picture while the second scream is still due.
    StepSeconds(0.55f);
    EXPECT_FALSE(scareImage->activeSelf());
    EXPECT_EQ(mixer->Played("Music").size(), 1u);
    // Now the second scare is 1.05 s old and has ended as well. Each end restarts the music on its
    // own, so two scares leave two music records.
    StepSeconds(0.5f);
    EXPECT_EQ(mixer->Played("Music").size(), 2u);
    EXPECT_EQ(mixer->Played("Scream").size(), 2u);
}

TEST_F(UIManagerTest, TheAllBooksMessageHoldsThenFadesOutInASecond) {
    StartLevel();
    ui->ShowAllBooksMessage();
    EXPECT_TRUE(allBooks->object().activeSelf());
    StepSeconds(1.95f);
    EXPECT_FLOAT_EQ(allBooks->color.a, 1.0f);
    // 2.5 s after the start the two seconds of holding are over and half of the one-second fade is
    // done, so alpha is about 0.5.
    StepSeconds(0.55f);
    EXPECT_NEAR(allBooks->color.a, 0.5f, 0.05f);
    EXPECT_TRUE(allBooks->object().activeSelf());
    StepSeconds(0.6f);
    EXPECT_FALSE(allBooks->object().activeSelf());
    // The last frame of the fade may carry alpha slightly below 0, so the check does not ask for
    // exactly 0.
    EXPECT_LE(allBooks->color.a, 0.0f);
    EXPECT_FLOAT_EQ(allBooks->color.r, 1.0f);
}

TEST_F(UIManagerTest, TheMessageHoldTimeIsTheLevelsSetting) {
    StartLevel();
    // Set after the level has started, so the value has to be read when the message is shown.
    // Holding for 0.5 s leaves the fade half done after 1 s.
    level->messageHoldTime = 0.5f;
    ui->ShowAllBooksMessage();
    StepSeconds(1.0f);
    EXPECT_NEAR(allBooks->color.a, 0.5f, 0.05f);
}

TEST_F(UIManagerTest, TheFirstInterfaceStaysTheInstance) {
    StartLevel();
    UIManager* second = Make("UI2").AddComponent<UIManager>();
    Step();
    EXPECT_EQ(UIManager::instance.get(), ui);
    world.Destroy(ui->object());
    Step();
    // The second interface is still alive but does not move up when the first is destroyed; the
    // place stays empty.
    EXPECT_EQ(UIManager::instance.get(), nullptr);
    UIManager* third = Make("UI3").AddComponent<UIManager>();
    // There is no step in between: a new interface takes the empty place as soon as it is added.
    EXPECT_EQ(UIManager::instance.get(), third);
    EXPECT_NE(second, third);
}

}  // namespace
}  // namespace vl
