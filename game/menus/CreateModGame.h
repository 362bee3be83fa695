#pragma once
// The custom game builder: counts for seven enemy characters (0 to 5 each) and for
// books (1 to 5), a location, and challenge presets. Start writes the eight counts
// and loads the location's scene at build index location + 1.
//
// Rows, one per child of characterRows, each with the children "Up", "Down"
// (buttons) and "Count" (label):
//   0 "QuarrowCount"   free               4 "HuliganCount"   locked ("Bully")
//   1 "GymCount"       locked ("Gymteacher")  5 "NosokCount"  locked ("Sock")
//   2 "GirCount"       locked ("RopeGirl")    6 "SelfiGirlCount" locked ("Selfiegirl")
//   3 "CleanerCount"   locked ("Cleaner")     7 "BooksCount"  free: books, never below 1 on screen
// A locked row is unlocked for good by a rewarded video ("CharacterItem" + row = 1),
// from the character list (CharactersAds) or from the needed-character panel here.
#include <array>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace vl {

class Button;

struct MainMenuScreen {
    Ref<SceneObject> screen;
    Ref<Button> buttonSet0;  // every free or unlocked row to 0
    Ref<Button> buttonSet1;  // ... to 1
    Ref<Button> buttonSet5;  // ... to 5
    Ref<Button> buttonLocation;
    Ref<Button> buttonChallenges;
    Ref<Button> buttonStart;
};

struct ChallengesScreen {
    Ref<SceneObject> screen;
    std::vector<Ref<Button>> buttonChallenge;  // position = challenge number
    Ref<Button> buttonBack;
};

struct LocationScreen {
    Ref<SceneObject> screen;
    Ref<Button> buttonBack;
};

class CreateModGame : public Component {
public:
    static constexpr int kMaxCount = 5;
    static constexpr int kBooksRow = 7;
    // The localisation keys of the locked rows' character names, by row (free rows: nullptr).
    static constexpr std::array<const char*, kBooksRow + 1> kNameKeys = {
        nullptr, "Gymteacher", "RopeGirl", "Cleaner", "Bully", "Sock", "Selfiegirl", nullptr};
    // Children of charactersNeedPanel the code looks up by name.
    static constexpr const char* kCharactersNeed = "CharactersNeed";
    static constexpr const char* kContinueButton = "ContinueButton";
    // Children of a needed-character entry (neededCharacterTemplate).
    static constexpr const char* kCharacterName = "CharacterName";
    static constexpr const char* kAdsButton = "AdsButton";

    // Scene settings.
    Ref<SceneObject> characterRows;        // its children are the count rows [Limit: at least 8]
    std::string neededCharacterTemplate;   // prefab of a needed-character entry: children
                                           // "CharacterName" (label) and "AdsButton" (button)
    Ref<SceneObject> charactersNeedPanel;  // children "CharactersNeed" and "ContinueButton"
    Ref<SceneObject> locations;            // its children are the location buttons, each with a "Checkmark"
    MainMenuScreen mainMenuScreen;
    ChallengesScreen challengesScreen;
    LocationScreen locationScreen;
    Ref<SceneObject> mainArea;      // shown with the main and challenges screens
    Ref<SceneObject> locationArea;  // shown with the location screen only

    // Run-time state.
    std::vector<int> counts;              // one per row
    Ref<SceneObject> charactersNeedList;  // child 0 of child 0 of "CharactersNeed", found at creation
    Ref<Button> continueButton;           // "ContinueButton", found at creation
    int selectedLocation = 0;             // index of the chosen location child

    void OnCreate() override;

    void BindRows();
    // Shows each count, "" for 0; puts the books row back to 1 first when it is 0.
    void RefreshCounts();
    void IncreaseCount(int row);
    void DecreaseCount(int row);
    // Free and unlocked rows take `value`; locked rows keep their counts.
    void SetAllCounts(int value);
    // Replaces every count by the preset; lists the locked characters it needs.
    void ApplyChallenge(int challenge);
    void ClearNeededCharacters();
    void AddNeededCharacter(int row, const std::string& nameKey, int challenge);
    // Reward of a needed character's video: unlocks the row, applies the challenge again.
    void Unlock(int row, int challenge);
    static bool IsUnlocked(int row);
    void SelectLocation(int location);
    void ShowMainScreen();
    void ShowLocationScreen();
    void ShowChallengesScreen();
    void HideCharactersNeed();
    void StartGame();

private:
    bool ValidRow(int row) const;
    void ShowScreens(bool main, bool challenges, bool location);
    void SetNeedPanelActive(bool active);
};

}  // namespace vl
