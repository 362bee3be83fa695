#include "game/core/Search.h"

#include "engine/scene/Registry.h"

namespace vl {

void DescribeSearch(Registry& registry) {
    registry.AddComponent<Search>().Field("searchable", &Search::searchable).Field("holdsBook", &Search::holdsBook);
}

}  // namespace vl
