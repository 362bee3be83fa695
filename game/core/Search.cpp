#include "game/core/Search.h"

#include "engine/scene/Registry.h"

namespace vl {

VL_COMPONENT(Search).Field("searchable", &Search::searchable).Field("holdsBook", &Search::holdsBook);

}  // namespace vl
