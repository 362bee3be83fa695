#pragma once
// The rate-the-game prompt: a row of stars and a submit button, shown once per
// installation the first time its object starts. Four stars or more send the
// player to the store page; fewer just close the prompt.
//
// Layout: child 1 of the prompt object is the stars row (one button per child),
// child 2 carries the submit button, and the prompt object has the animator.
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace vl {

class Animator;
class Button;

class Rate : public Component {
public:
    // Scene settings.
    std::string storeUrl;  // http or https address opened for a rating of 4 or more

    // Run-time state.
    int rating = 0;                        // stars chosen: star index + 1; 0 before any press
    std::vector<Ref<Button>> starButtons;  // one per child of the stars row, in order
    Ref<SceneObject> starsRoot;            // child 1
    Ref<Button> submitButton;              // on child 2
    Ref<Animator> panelAnimator;           // on this object

    void OnStart() override;

    void SelectRating(int starIndex);
    void Submit();

private:
    void ResetStars();
};

}  // namespace vl
