/*
 * Registers the two fields of Search by name and adds a check that reports a spot whose object
 * lacks the "Search" tag.
 */
#include "game/core/Search.h"

#include "engine/scene/Registry.h"

namespace vl {

void DescribeSearch(Registry& registry) {
    registry.AddComponent<Search>()
        .Field("searchable", &Search::searchable)
        .Field("holdsBook", &Search::holdsBook)
        .Check([](const Search& spot, SceneReport& report) {
            if (!spot.object().CompareTag("Search"))
                report(spot.object(), "Search", "the spot is not tagged \"Search\", so it is never offered");
        });
}

}  // namespace vl
