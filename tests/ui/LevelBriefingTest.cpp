// The level-start objective in both languages, Russian's three counting forms included.
#include <gtest/gtest.h>

#include "game/ui/LevelBriefing.h"

namespace vl {
namespace {

TEST(LevelBriefingTest, ObjectiveCountsTheBooksInThePlayersLanguage) {
    struct Case {
        int books;
        const char* language;
        const char* objective;
    };
    const Case cases[] = {
        {1, "en", "Find 1 book, then the exit"},
        {4, "en", "Find 4 books, then the exit"},
        {0, "en", "Find the exit"},
        {1, "ru", "Найди 1 книгу, потом выход"},
        {3, "ru", "Найди 3 книги, потом выход"},
        {5, "ru", "Найди 5 книг, потом выход"},
        {11, "ru", "Найди 11 книг, потом выход"},
        {21, "ru", "Найди 21 книгу, потом выход"},
        {22, "ru", "Найди 22 книги, потом выход"},
        {2, "de", "Find 2 books, then the exit"},  // a language without texts reads English
    };
    for (const Case& c : cases) EXPECT_EQ(LevelBriefing::ObjectiveText(c.books, c.language), c.objective) << c.books << " " << c.language;
}

}  // namespace
}  // namespace vl
