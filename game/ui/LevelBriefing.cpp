/*
 * Tells the player the level's objective, then the control hints until they have been seen once,
 * and announces each rise in the number of books found. OnStart launches the briefing as a
 * sequence that waits across frames, while OnFrame watches the count and starts a separate notice.
 * The two use different labels, so a book found during the briefing does not disturb it. Texts
 * come in Russian or, for any other language, English.
 */
#include "game/ui/LevelBriefing.h"

#include <cmath>

#include "engine/scene/Registry.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/SaveManager.h"
#include "game/localization/SystemLanguage.h"
#include "game/player/PlayerComponent.h"

namespace vl {

void DescribeLevelBriefing(Registry& registry) {
    registry.AddComponent<LevelBriefing>()
        .Field("objectiveText", &LevelBriefing::objectiveText, kRequired)
        .Field("bookFoundText", &LevelBriefing::bookFoundText, kRequired)
        .Field("objectiveSeconds", &LevelBriefing::objectiveSeconds)
        .Field("hintSeconds", &LevelBriefing::hintSeconds)
        .Field("hintLeastSeconds", &LevelBriefing::hintLeastSeconds)
        .Field("bookFoundSeconds", &LevelBriefing::bookFoundSeconds);
}

namespace {

// Russian counts take one of three forms: 1, 21, 31 книгу; 2-4, 22-24 книги; 5-20, 25 книг.
const char* RussianBooks(int n) {
    // The teens are tested first because their last digit would mislead: 112 gives tens 12 and
    // ones 2, and must take the third form, not the second.
    const int tens = n % 100, ones = n % 10;
    if (tens >= 11 && tens <= 14) return "книг";
    if (ones == 1) return "книгу";
    if (ones >= 2 && ones <= 4) return "книги";
    return "книг";
}

void Show(const Ref<Text>& label, const std::string& text) {
    if (Text* t = label.get()) {
        t->SetText(text);
        t->object().SetActive(true);
    }
}

void Hide(const Ref<Text>& label) {
    if (Text* t = label.get()) t->object().SetActive(false);
}

const Transform* Player() {
    const GameManager* level = GameManager::instance.get();
    return level ? level->GetPlayerTransform() : nullptr;
}

}  // namespace

// Zero or fewer books leaves only the exit to find. In English, 1 gives "Find 1 book, then the
// exit" and 3 gives "Find 3 books, then the exit".
std::string LevelBriefing::ObjectiveText(int books, const std::string& language) {
    if (language == "ru") {
        if (books <= 0) return "Найди выход";
        return "Найди " + std::to_string(books) + " " + RussianBooks(books) + ", потом выход";
    }
    if (books <= 0) return "Find the exit";
    return "Find " + std::to_string(books) + (books == 1 ? " book" : " books") + ", then the exit";
}

const char* LevelBriefing::HintText(int index, const std::string& language) {
    static const char* const en[kHints] = {
        "Drag on the screen to look around",
        "Move with the stick at the bottom left",
        "Near a shelf or desk, press Search: it takes 5 seconds",
        "Hold Run to sprint while your stamina lasts",
    };
    static const char* const ru[kHints] = {
        "Веди пальцем по экрану, чтобы осмотреться",
        "Иди джойстиком слева внизу",
        "У полки или стола нажми «Искать»: это 5 секунд",
        "Держи «Бег», чтобы бежать, пока хватает сил",
    };
    if (index < 0 || index >= kHints) return "";
    return language == "ru" ? ru[index] : en[index];
}

bool LevelBriefing::Russian() const { return SystemGameLanguage(world()) == GameLanguage::Russian; }

void LevelBriefing::OnStart() {
    Hide(bookFoundText);
    Hide(objectiveText);
    // Starting from the current count keeps books already found from being announced as new.
    if (const GameManager* level = GameManager::instance.get()) booksSeen = level->GetBooksFound();
    StartSequence(BriefingSequence());
}

// One frame in, so the level controller has read its counts whatever the scene order.
Sequence LevelBriefing::BriefingSequence() {
    co_await NextFrame();
    const std::string language = Russian() ? "ru" : "en";
    const GameManager* level = GameManager::instance.get();
    Show(objectiveText, ObjectiveText(level ? level->booksRequired : 0, language));
    co_await WaitSeconds(objectiveSeconds);
    if (SaveManager::Get(stored::HintsSeen) == 0) {
        for (int i = 0; i < kHints; ++i) {
            Show(objectiveText, HintText(i, language));
            const Transform* player = Player();
            // Each hint measures looking and moving from where the player stood when it appeared,
            // so movement made during an earlier hint does not count.
            const Vec3 position = player ? player->position() : Vec3{}, forward = player ? player->forward() : Vec3{};
            // Done once is done: a tap on Run that is over before the hint's least time still counts.
            bool done = false;
            // Ends at hintSeconds at the latest, or sooner once the hint is done and has been up
            // for its least time. With settings of 8 and 2 seconds, an action at 0.5 s ends the
            // hint at about 2 s, one at 5 s ends it at once, and none ends it at about 8 s.
            for (float shown = 0; shown < hintSeconds && !(done && shown >= hintLeastSeconds);) {
                co_await NextFrame();
                shown += time().deltaTime;
                done = done || HintDone(i, position, forward);
            }
        }
        // Written only after the last hint, so leaving the level midway brings all the hints back
        // next time.
        SaveManager::Set(stored::HintsSeen, 1);
    }
    Hide(objectiveText);
}

bool LevelBriefing::HintDone(int index, Vec3 fromPosition, Vec3 fromForward) const {
    const Transform* player = Player();
    const GameManager* level = GameManager::instance.get();
    const PlayerComponent* interaction = level ? level->GetPlayerInteraction() : nullptr;
    if (!player) return false;
    switch (index) {
        // For unit vectors the dot product is the cosine of the angle between them, which shrinks
        // as the angle grows; below the threshold means turned by more than kLookedDegrees.
        case 0: return Dot(player->forward(), fromForward) < std::cos(kLookedDegrees * kDeg2Rad);
        case 1: return GroundDistance(player->position(), fromPosition) >= kMovedMetres;
        case 2: return interaction && interaction->IsSearching();
        case 3: return interaction && interaction->IsRunning();
    }
    return false;
}

void LevelBriefing::OnFrame() {
    const GameManager* level = GameManager::instance.get();
    if (!level) return;
    const int found = level->GetBooksFound();
    if (found > booksSeen) {
        // Stops a notice still on screen first; otherwise its pending Hide would cut the new one
        // short.
        bookFound_.Stop();
        bookFound_ = StartSequence(BookFoundSequence());
    }
    // Updated outside the test so that a falling count also lowers the baseline. Two books found
    // between frames give one notice with the newest total.
    booksSeen = found;
}

Sequence LevelBriefing::BookFoundSequence() {
    const GameManager* level = GameManager::instance.get();
    // The counts are read once, when the notice starts: with 2 found of 5 required it reads "Book
    // found: 2/5" until it hides.
    const int found = level ? level->GetBooksFound() : 0, required = level ? level->booksRequired : 0;
    const std::string counts = std::to_string(found) + "/" + std::to_string(required);
    Show(bookFoundText, (Russian() ? "Книга найдена: " : "Book found: ") + counts);
    co_await WaitSeconds(bookFoundSeconds);
    Hide(bookFoundText);
}

}  // namespace vl
