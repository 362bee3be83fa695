#pragma once
// What a new player is told in a level: the objective at level start, from the level's own
// book count ("Find 2 books, then the exit"), the first-time hints for look, move, search
// and run (shown once per installation, remembered under "HintsSeen"), and a short
// "Book found" line each time a search turns one up (the level's own sound plays with it).
// A hint gives way to the next once the player has done what it asks (turned to look, walked,
// searched, ran) or after its time, whichever comes first.
// Texts are in the player's language: Russian, else English.
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"

namespace vl {

class Text;

class LevelBriefing : public Component {
public:
    // Scene settings.
    Ref<Text> objectiveText;        // the objective, then the hints; hidden between them
    Ref<Text> bookFoundText;        // "Book found: 1/2"; hidden until a book is found
    float objectiveSeconds = 4;     // how long the objective stays [Limit: > 0]
    float hintSeconds = 3.5f;       // how long a hint waits for its action at most [Limit: > 0]
    float hintLeastSeconds = 1;     // how long a hint stays even when its action is done at once [Limit: >= 0]
    float bookFoundSeconds = 2.5f;  // how long the book line stays [Limit: > 0]

    // Run-time state.
    int booksSeen = 0;  // books found when last looked at

    void OnStart() override;
    void OnFrame() override;

    // The objective for `books` books in `language` ("ru" or anything else for English).
    static std::string ObjectiveText(int books, const std::string& language);
    // The four first-time hints, in the order they show.
    static const char* HintText(int index, const std::string& language);
    static constexpr int kHints = 4;
    // What makes the look hint and the move hint done.
    static constexpr float kLookedDegrees = 20;  // the view turned this far from where it was
    static constexpr float kMovedMetres = 1;     // the player walked this far over the floor

private:
    Sequence BriefingSequence();
    // Whether the player has done what hint `index` asks since it showed (`from`: where the
    // player stood and looked then).
    bool HintDone(int index, Vec3 fromPosition, Vec3 fromForward) const;
    Sequence BookFoundSequence();
    bool Russian() const;
    SequenceHandle bookFound_;
};

}  // namespace vl
