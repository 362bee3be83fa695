/*
 * Runs the one-time rating prompt. OnStart either hides the object or records it as seen, finds
 * the buttons by child position and connects them; star presses then go to SelectRating, and the
 * submit button to Submit, which acts on the last rating chosen.
 */
#include "game/services/Rate.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/SaveManager.h"
#include "game/core/SceneSupport.h"

namespace vl {

void DescribeRate(Registry& registry) {
    registry.AddComponent<Rate>()
        .Field("storeUrl", &Rate::storeUrl)
        .State("rating", &Rate::rating)
        .Method("SelectRating", &Rate::SelectRating)
        .Method("Submit", &Rate::Submit)
        .Needs<Animator>()
        .Triggers({"Show", "Hide"});
}

namespace {
void Tint(const Ref<Button>& star, Color color) {
    if (Button* b = star.get())
        if (Image* image = b->GetComponent<Image>()) image->color = color;
}
}  // namespace

void Rate::OnStart() {
    if (SaveManager::Get(stored::IsView) != 0) {
        object().SetActive(false);
        return;
    }
    // Stored before the player does anything: quitting with the prompt up still counts as seen.
    SaveManager::Set(stored::IsView, 1);

    // Child positions count from zero, so the prompt needs at least three children, in a fixed
    // order.
    if (Transform* submit = transform().GetChild(2)) submitButton = RequireButton(submit->object(), *this);
    else ReportMissing(*this, &object(), "no child 2 (the submit button)");
    panelAnimator = RequireComponent<Animator>(object(), *this);
    if (Transform* stars = transform().GetChild(1)) {
        starsRoot = &stars->object();
        // Each star child takes a slot even if its button is missing, which keeps the vector index
        // equal to the star index passed to SelectRating.
        for (int i = 0; i < stars->childCount(); ++i) starButtons.emplace_back(RequireButton(stars->GetChild(i)->object(), *this));
    } else {
        ReportMissing(*this, &object(), "no child 1 (the stars row)");
    }

    for (size_t i = 0; i < starButtons.size(); ++i) {
        Button* star = starButtons[i].get();
        if (!star) continue;
        ClearClickListeners(*star);
        star->onClick.AddListener(CallOn(*this, &Rate::SelectRating, static_cast<int>(i)));
    }
    if (Animator* animator = panelAnimator.get()) animator->SetTrigger("Show");
    // Added to whatever the submit button already does.
    if (Button* submit = submitButton.get()) submit->onClick.AddListener(CallOn(*this, &Rate::Submit));
}

// Blackens the whole row before whitening the chosen part, so a lower choice after a higher one
// shows correctly. Going from five stars to the third passes index 2: rating becomes 3, and stars
// 0 to 2 turn white.
void Rate::SelectRating(int starIndex) {
    rating = starIndex + 1;
    ResetStars();
    if (Button* submit = submitButton.get()) submit->interactable = true;
    for (int i = 0; i <= starIndex && i < static_cast<int>(starButtons.size()); ++i) Tint(starButtons[i], Color::White());
}

void Rate::ResetStars() {
    for (const Ref<Button>& star : starButtons) Tint(star, Color::Black());
}

// A rating of 4 or 5 opens the store before the panel hides; 3 or less, including 0 for no choice,
// only hides it.
void Rate::Submit() {
    // The platform refuses (and logs) anything but http and https addresses.
    if (rating >= 4) world().platform().OpenUrl(storeUrl);
    if (Animator* animator = panelAnimator.get()) animator->SetTrigger("Hide");
}

}  // namespace vl
