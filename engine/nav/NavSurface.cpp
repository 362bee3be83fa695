#include "engine/nav/NavSurface.h"

#include "engine/core/World.h"
#include "engine/nav/NavWorld.h"
#include "engine/scene/Registry.h"

namespace vl {

void DescribeNavSurface(Registry& registry) {
    registry.AddComponent<NavSurface>()
        .Field("agentRadius", &NavSurface::agentRadius)
        .Field("agentHeight", &NavSurface::agentHeight)
        .Field("agentMaxClimb", &NavSurface::agentMaxClimb)
        .Field("agentMaxSlope", &NavSurface::agentMaxSlope)
        .Field("cellSize", &NavSurface::cellSize)
        .Field("cellHeight", &NavSurface::cellHeight)
        .Field("minRegionArea", &NavSurface::minRegionArea)
        .Field("maxAgents", &NavSurface::maxAgents);
}

NavBakeSettings NavSurface::settings() const {
    NavBakeSettings s;
    s.agentRadius = agentRadius;
    s.agentHeight = agentHeight;
    s.agentMaxClimb = agentMaxClimb;
    s.agentMaxSlope = agentMaxSlope;
    s.cellSize = cellSize;
    s.cellHeight = cellHeight;
    s.minRegionArea = minRegionArea;
    return s;
}

// Creation steps of a loading scene run before the world's OnSceneLoaded, so
// registering here is in time for the bake at load.
void NavSurface::OnCreate() { world().Install<NavWorld>().AddSurface(*this); }

void NavSurface::OnDestroy() {
    if (auto* nav = world().Find<NavWorld>()) nav->RemoveSurface(*this);
}

}  // namespace vl
