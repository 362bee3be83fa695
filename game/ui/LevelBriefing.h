#pragma once
// What a new player is told in a level: the objective at level start, from the level's own
// book count ("Find 2 books, then the exit"), the first-time hints for look, move, search
// and run (shown once per installation, remembered under "HintsSeen"), and a short
// "Book found" line each time a search turns one up (the level's own sound plays with it).
// Texts are in the player's language: Russian, else English.
#include <string>

#include "engine/core/Engine.h"

namespace vl {

class Text;

class LevelBriefing : public Component {
public:
    // Scene settings.
    Ref<Text> objectiveText;        // the objective, then the hints; hidden between them
    Ref<Text> bookFoundText;        // "Book found: 1/2"; hidden until a book is found
    float objectiveSeconds = 4;     // how long the objective stays [Limit: > 0]
    float hintSeconds = 3.5f;       // how long each hint stays [Limit: > 0]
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

private:
    Sequence BriefingSequence();
    Sequence BookFoundSequence();
    bool Russian() const;
    SequenceHandle bookFound_;
};

}  // namespace vl
