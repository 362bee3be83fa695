/*
 * Builds a custom game from one count per row, a chosen location and challenge presets. OnCreate
 * sizes counts from the scene's rows and binds the buttons; the handlers then edit counts and call
 * RefreshCounts to update the labels. A preset that needs locked rows fills a panel instead, and
 * the reward of an entry's video runs through Unlock back into ApplyChallenge. The counts live in
 * memory until StartGame stores them and loads the scene.
 */
#include "game/menus/CreateModGame.h"

#include <array>
#include <initializer_list>
#include <string>

#include "engine/scene/Registry.h"
#include "engine/scene/SceneFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/SaveManager.h"
#include "game/localization/LocalizationBase.h"
#include "game/menus/CharactersAds.h"
#include "game/menus/MenuSupport.h"
#include "game/services/AdsManager.h"

namespace vl {

void DescribeCreateModGame(Registry& registry) {
    registry.AddRecord<MainMenuScreen>()
        .Field("screen", &MainMenuScreen::screen)
        .Field("buttonSet0", &MainMenuScreen::buttonSet0)
        .Field("buttonSet1", &MainMenuScreen::buttonSet1)
        .Field("buttonSet5", &MainMenuScreen::buttonSet5)
        .Field("buttonLocation", &MainMenuScreen::buttonLocation)
        .Field("buttonChallenges", &MainMenuScreen::buttonChallenges)
        .Field("buttonStart", &MainMenuScreen::buttonStart);
    registry.AddRecord<ChallengesScreen>()
        .Field("screen", &ChallengesScreen::screen)
        .Field("buttonChallenge", &ChallengesScreen::buttonChallenge)
        .Field("buttonBack", &ChallengesScreen::buttonBack);
    registry.AddRecord<LocationScreen>()
        .Field("screen", &LocationScreen::screen)
        .Field("buttonBack", &LocationScreen::buttonBack);
    registry.AddComponent<CreateModGame>()
        .Field("characterRows", &CreateModGame::characterRows, kRequired)
        .Field("neededCharacterTemplate", &CreateModGame::neededCharacterTemplate)
        .Field("charactersNeedPanel", &CreateModGame::charactersNeedPanel, kRequired)
        .Field("locations", &CreateModGame::locations, kRequired)
        .Field("mainMenuScreen", &CreateModGame::mainMenuScreen)
        .Field("challengesScreen", &CreateModGame::challengesScreen)
        .Field("locationScreen", &CreateModGame::locationScreen)
        .Field("mainArea", &CreateModGame::mainArea, kRequired)
        .Field("locationArea", &CreateModGame::locationArea, kRequired)
        .Method("RefreshCounts", &CreateModGame::RefreshCounts)
        .Method("IncreaseCount", &CreateModGame::IncreaseCount)
        .Method("DecreaseCount", &CreateModGame::DecreaseCount)
        .Method("SetAllCounts", &CreateModGame::SetAllCounts)
        .Method("ApplyChallenge", &CreateModGame::ApplyChallenge)
        .Method("ClearNeededCharacters", &CreateModGame::ClearNeededCharacters)
        .Method("SelectLocation", &CreateModGame::SelectLocation)
        .Method("ShowMainScreen", &CreateModGame::ShowMainScreen)
        .Method("ShowLocationScreen", &CreateModGame::ShowLocationScreen)
        .Method("ShowChallengesScreen", &CreateModGame::ShowChallengesScreen)
        .Method("HideCharactersNeed", &CreateModGame::HideCharactersNeed)
        .Method("StartGame", &CreateModGame::StartGame)
        .Children(&CreateModGame::charactersNeedPanel, {CreateModGame::kCharactersNeed})
        .Children<Button>(&CreateModGame::charactersNeedPanel, {CreateModGame::kContinueButton});
}

namespace {

// Stored at Start, row by row.
const std::array<StoredKey<std::int32_t>, 8> kCountKeys = {
    stored::QuarrowCount, stored::GymCount, stored::GirCount, stored::CleanerCount,
    stored::HuliganCount, stored::NosokCount, stored::SelfiGirlCount, stored::BooksCount};

// A challenge sets its rows to the maximum once none of them is locked (their characters
// named by CreateModGame::kNameKeys); the free rows it sets need no unlocking.
struct Challenge {
    // Rows that must all be unlocked before any of them is set. Only rows 1 to 6 may stand here,
    // because ApplyChallenge turns their kNameKeys entry into a std::string and the free rows hold
    // nullptr.
    std::initializer_list<int> needed;
    // Rows set to the maximum whether or not needed rows are still locked.
    std::initializer_list<int> freeRows;
};

// The position is the challenge number, matching the order of ChallengesScreen::buttonChallenge.
// Number 0 needs rows 2, 3 and 6; number 4 needs none and sets row 0 and the books row to 5.
const Challenge kChallenges[] = {
    {{2, 3, 6}, {}},
    {{1}, {}},
    {{5}, {}},
    {{4}, {}},
    {{}, {0, CreateModGame::kBooksRow}},
};

// Does nothing for an unset reference, so a scene may leave out a screen or area.
void Show(const Ref<SceneObject>& object, bool shown) {
    if (SceneObject* o = object.get()) o->SetActive(shown);
}

// An unset button is skipped without a report, unlike the rows' buttons, which go through
// RequireButton.
void Bind(const Ref<Button>& button, std::function<void()> handler) {
    if (Button* b = button.get()) b->onClick.AddListener(std::move(handler));
}

}  // namespace

void CreateModGame::OnCreate() {
    // Must come before RefreshCounts, since it gives counts its size; until then no row is valid.
    BindRows();
    // The books row has index 7, so 7 rows are reported and 8 pass. Setup carries on either way,
    // with ValidRow guarding the rows that do not exist.
    if (counts.size() <= kBooksRow)
        ReportMissing(*this, characterRows.get(), "needs at least " + std::to_string(kBooksRow + 1) + " rows");
    RefreshCounts();

    if (SceneObject* panel = charactersNeedPanel.get()) {
        if (SceneObject* need = RequireChild(*panel, kCharactersNeed, *this)) {
            // If either level is absent, charactersNeedList stays unset and AddNeededCharacter
            // reports it instead of adding an entry.
            Transform* first = need->transform().GetChild(0);
            Transform* list = first ? first->GetChild(0) : nullptr;
            if (list) charactersNeedList = &list->object();
            else ReportMissing(*this, need, "no entry container at child 0 of child 0");
        }
        if (SceneObject* cont = RequireChild(*panel, kContinueButton, *this)) {
            continueButton = RequireButton(*cont, *this);
            Bind(continueButton, CallOn(*this, &CreateModGame::HideCharactersNeed));
        }
    } else {
        ReportMissing(*this, &object(), "charactersNeedPanel is not set");
    }

    Bind(mainMenuScreen.buttonSet0, CallOn(*this, &CreateModGame::SetAllCounts, 0));
    Bind(mainMenuScreen.buttonSet1, CallOn(*this, &CreateModGame::SetAllCounts, 1));
    Bind(mainMenuScreen.buttonSet5, CallOn(*this, &CreateModGame::SetAllCounts, kMaxCount));
    Bind(mainMenuScreen.buttonLocation, CallOn(*this, &CreateModGame::ShowLocationScreen));
    Bind(mainMenuScreen.buttonChallenges, CallOn(*this, &CreateModGame::ShowChallengesScreen));
    Bind(mainMenuScreen.buttonStart, CallOn(*this, &CreateModGame::StartGame));
    // The button's position becomes the challenge number. A sixth button would pass 5, which is
    // outside the table and only resets the counts.
    for (size_t k = 0; k < challengesScreen.buttonChallenge.size(); ++k)
        Bind(challengesScreen.buttonChallenge[k], CallOn(*this, &CreateModGame::ApplyChallenge, static_cast<int>(k)));
    Bind(challengesScreen.buttonBack, CallOn(*this, &CreateModGame::ShowMainScreen));
    Bind(locationScreen.buttonBack, CallOn(*this, &CreateModGame::ShowMainScreen));

    // Makes the checkmarks agree with selectedLocation from the start.
    SelectLocation(0);
}

void CreateModGame::BindRows() {
    if (SceneObject* rows = characterRows.get()) {
        for (int i = 0, n = rows->transform().childCount(); i < n; ++i) {
            SceneObject& row = rows->transform().GetChild(i)->object();
            if (SceneObject* up = RequireChild(row, "Up", *this))
                if (Button* b = RequireButton(*up, *this)) b->onClick.AddListener(CallOn(*this, &CreateModGame::IncreaseCount, i));
            if (SceneObject* down = RequireChild(row, "Down", *this))
                if (Button* b = RequireButton(*down, *this)) b->onClick.AddListener(CallOn(*this, &CreateModGame::DecreaseCount, i));
            // Added even when "Up" or "Down" is missing, so that an index into counts stays equal
            // to the row's child index.
            counts.push_back(0);
        }
    } else {
        ReportMissing(*this, &object(), "characterRows is not set");
    }
    if (SceneObject* locs = locations.get()) {
        for (int i = 0, n = locs->transform().childCount(); i < n; ++i)
            if (Button* b = RequireButton(locs->transform().GetChild(i)->object(), *this))
                b->onClick.AddListener(CallOn(*this, &CreateModGame::SelectLocation, i));
    }
}

bool CreateModGame::ValidRow(int row) const { return row >= 0 && row < static_cast<int>(counts.size()); }

void CreateModGame::RefreshCounts() {
    // Keeps the books at 1 or more after every edit, because the editing methods all end here.
    // Pressing "Down" at 1 gives 0, which this line turns back into 1 before the label is written.
    if (ValidRow(kBooksRow) && counts[kBooksRow] == 0) counts[kBooksRow] = 1;
    SceneObject* rows = characterRows.get();
    if (!rows) return;
    // Bounded by both sizes: counts was sized at creation, while the child count is read now.
    for (int i = 0; i < static_cast<int>(counts.size()) && i < rows->transform().childCount(); ++i) {
        SceneObject* count = RequireChild(rows->transform().GetChild(i)->object(), "Count", *this);
        Text* label = count ? RequireComponent<Text>(*count, *this) : nullptr;
        // 0 shows as "0": an empty count reads as a row that is not working.
        if (label) label->SetText(std::to_string(counts[i]));
    }
}

void CreateModGame::IncreaseCount(int row) {
    // Stops at kMaxCount: 4 becomes 5, and 5 stays 5.
    if (ValidRow(row) && counts[row] < kMaxCount) ++counts[row];
    RefreshCounts();
}

void CreateModGame::DecreaseCount(int row) {
    if (ValidRow(row) && counts[row] > 0) --counts[row];
    RefreshCounts();
}

void CreateModGame::SetAllCounts(int value) {
    const int last = static_cast<int>(counts.size()) - 1;
    // The first and last rows are free and skip the flag lookup. With 8 rows and value 0, rows 0
    // and 7 and the unlocked ones become 0, then RefreshCounts lifts the books to 1.
    for (int i = 0; i <= last; ++i)
        if (i == 0 || i == last || IsUnlocked(i)) counts[i] = value;
    RefreshCounts();
}

void CreateModGame::ApplyChallenge(int challenge) {
    // Resets locked rows too, so nothing from an earlier choice carries over into the preset.
    for (int& c : counts) c = 0;
    ClearNeededCharacters();
    // Closes the panel left from an earlier challenge; it opens again below only if this one still
    // needs a character.
    SetNeedPanelActive(false);
    if (challenge >= 0 && challenge < static_cast<int>(std::size(kChallenges))) {
        const Challenge& preset = kChallenges[challenge];
        bool anyNeeded = false;
        // Checks all needed rows before setting any. For challenge 0 with only row 3 locked, the
        // panel gets one entry and rows 2 and 6 stay at 0; once row 3 is unlocked, all three go to
        // 5.
        for (int row : preset.needed) {
            if (IsUnlocked(row)) continue;
            AddNeededCharacter(row, kNameKeys[row], challenge);
            anyNeeded = true;
        }
        if (anyNeeded) {
            SetNeedPanelActive(true);
        } else {
            for (int row : preset.needed)
                if (ValidRow(row)) counts[row] = kMaxCount;
        }
        for (int row : preset.freeRows)
            if (ValidRow(row)) counts[row] = kMaxCount;
    }
    // Also puts the books at 1 for a preset that does not set them, as the reset above left them
    // at 0.
    RefreshCounts();
}

// Destroys the entries but keeps the container, which the next challenge fills again.
void CreateModGame::ClearNeededCharacters() {
    SceneObject* list = charactersNeedList.get();
    if (!list) return;
    for (const auto& child : list->children()) world().Destroy(*child);
}

void CreateModGame::AddNeededCharacter(int row, const std::string& nameKey, int challenge) {
    SceneObject* list = charactersNeedList.get();
    if (!list) {
        ReportMissing(*this, &object(), "no needed-character list to add \"" + nameKey + "\" to");
        return;
    }
    SceneObject* entry = InstantiatePrefab(world(), neededCharacterTemplate, &list->transform());
    if (!entry) return;  // the prefab error is already logged
    // A key without a text gives an empty label rather than an error.
    if (SceneObject* name = RequireChild(*entry, kCharacterName, *this))
        if (Text* label = RequireComponent<Text>(*name, *this))
            label->SetText(LocalizationBase::GetText(nameKey).value_or(""));
    // The handler carries the row and the challenge by value, so the reward knows both what to
    // unlock and which preset to try again. The builder is held by a Ref and checked when the
    // button is pressed.
    if (SceneObject* ads = RequireChild(*entry, kAdsButton, *this))
        if (Button* button = RequireButton(*ads, *this))
            button->onClick.AddListener([keep = Ref<CreateModGame>(this), row, challenge] {
                if (CreateModGame* builder = keep.get())
                    AdsManager::ShowRewarded(*builder, CallOn(*builder, &CreateModGame::Unlock, row, challenge));
            });
}

void CreateModGame::Unlock(int row, int challenge) {
    SetNeedPanelActive(false);
    // Has to be stored before ApplyChallenge, which reads the flag again and would otherwise list
    // the same character once more. With rows 2 and 3 locked, the reward for row 2 reopens the
    // panel with row 3 alone.
    SaveManager::Set(stored::CharacterItem[row], 1);
    ApplyChallenge(challenge);
    // The character list has its own button for this row, so it is refreshed as well when a live
    // list exists.
    if (CharactersAds* list = CharactersAds::instance.get()) list->RefreshAdsButtons();
}

// Shares the flag check with the character list, so an unlock made in either place counts in both.
bool CreateModGame::IsUnlocked(int row) { return CharactersAds::IsUnlocked(row); }

void CreateModGame::SelectLocation(int location) {
    if (SceneObject* locs = locations.get()) {
        // Walks every location so that the previous checkmark is cleared in the same pass that
        // sets the new one.
        for (int a = 0, n = locs->transform().childCount(); a < n; ++a)
            if (SceneObject* check = RequireChild(locs->transform().GetChild(a)->object(), "Checkmark", *this))
                check->SetActive(a == location);
    }
    selectedLocation = location;
}

// The areas follow the location flag alone, so switching between the main and challenges screens
// leaves mainArea shown.
void CreateModGame::ShowScreens(bool main, bool challenges, bool location) {
    Show(mainMenuScreen.screen, main);
    Show(challengesScreen.screen, challenges);
    Show(locationScreen.screen, location);
    Show(mainArea, !location);
    Show(locationArea, location);
}

void CreateModGame::ShowMainScreen() { ShowScreens(true, false, false); }
void CreateModGame::ShowChallengesScreen() { ShowScreens(false, true, false); }
void CreateModGame::ShowLocationScreen() { ShowScreens(false, false, true); }

void CreateModGame::SetNeedPanelActive(bool active) { Show(charactersNeedPanel, active); }
void CreateModGame::HideCharactersNeed() { SetNeedPanelActive(false); }

void CreateModGame::StartGame() {
    // Key i belongs to row i. All eight keys are written, with 0 for a row the scene lacks, so no
    // count from an earlier game remains.
    for (size_t i = 0; i < kCountKeys.size(); ++i)
        SaveManager::Set(kCountKeys[i], ValidRow(static_cast<int>(i)) ? counts[i] : 0, WriteSwitch::Ignored);
    // Location 0 loads scene 1 and location 2 loads scene 3, so the order of the location children
    // must match the scene order.
    world().LoadScene(selectedLocation + 1);
}

}  // namespace vl
