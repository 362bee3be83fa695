/*
 * Holds the list of game types as a macro that applies a caller's macro X to each name, so
 * declarations and calls made from it cannot drift apart. RegisterGameTypes runs the resulting
 * Describe calls on the registry it is given.
 */
#pragma once
// The game's scene types, for a host to put in its registry at start-up after the
// engine's (engine/EngineTypes.h): one line a type. Each type's Describe function
// sits in its own source file, next to the type.
namespace vl {

class Registry;

// The names are only pasted into other text, so this header needs none of the types' own headers.
// X(Key), for example, becomes a declaration of DescribeKey and later the call
// DescribeKey(registry). A name added here needs a function of exactly that form in namespace vl,
// or the program does not link. Every line but the last ends in a backslash, and a // comment
// inside the list would swallow the entries after it.
#define VL_GAME_TYPES(X)        \
    X(AudioManager)             \
    X(BackgroundSoundManager)   \
    X(SoundController)          \
    X(Footsteps)                \
    X(Breathing)                \
    X(Heartbeat)                \
    X(DoorSounds)               \
    X(GameManager)              \
    X(SaveManager)              \
    X(Search)                   \
    X(UIManager)                \
    X(Character)                \
    X(CrawlingVorlaine)         \
    X(Vorlaine)                 \
    X(WalkAnimation)            \
    X(JumpScare)                \
    X(CommingScreamer)          \
    X(LookOnPlayer)             \
    X(PersonControl)            \
    X(ScreamerTrigger)          \
    X(SpawnController)          \
    X(TimeViewScreamer)         \
    X(BonusController)          \
    X(DoorLock)                 \
    X(DoorOpen)                 \
    X(EneregyzerItem)           \
    X(Item)                     \
    X(Key)                      \
    X(PickUpObjectsStart)       \
    X(ResetPickup)              \
    X(WinTrigger)               \
    X(WinTriggerNight)          \
    X(LocalizationBase)         \
    X(Localizations)            \
    X(BackNavigation)           \
    X(CharactersAds)            \
    X(ClearButton)              \
    X(CreateModGame)            \
    X(DayLevelButton)           \
    X(DayLevelSelected)         \
    X(GoToMenus)                \
    X(LevelOpen)                \
    X(Levels)                   \
    X(NightLevelButton)         \
    X(NightLevelSelected)       \
    X(SaveSceneIndex)           \
    X(SceneTransition)          \
    X(SelectLevelControl)       \
    X(StartMenu)                \
    X(JoystickPlayerController) \
    X(PlayerComponent)          \
    X(PlayerController)         \
    X(SensitivityOption)        \
    X(Shift)                    \
    X(SpriteOutline)            \
    X(SwipePlayerController)    \
    X(TouchRotatePerson)        \
    X(AdProviderBackground)     \
    X(Ader)                     \
    X(AdsManager)               \
    X(AnalyticsBackground)      \
    X(PrivacyPolicyOnStart)     \
    X(Rate)                     \
    X(SocialLink)               \
    X(DeveloperScript)          \
    X(FuncAnim)                 \
    X(ScreenShot)               \
    X(LevelBriefing)            \
    X(PlayerName)               \
    X(Test)

// Calls every Describe function once per entry, so a name listed twice would be described twice.
void RegisterGameTypes(Registry& registry);

}  // namespace vl
