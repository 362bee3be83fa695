/*
 * Initializes the analytics SDK from AdsServices at start, which creates the local recorder if
 * none is installed.
 */
#include "game/services/AnalyticsBackground.h"

#include "engine/scene/Registry.h"
#include "game/services/AdsServices.h"

namespace vl {

void DescribeAnalyticsBackground(Registry& registry) {
    registry.AddComponent<AnalyticsBackground>();
}

void AnalyticsBackground::OnStart() { AdsServices::Analytics()->Initialize(); }

}  // namespace vl
