#include "game/services/AnalyticsBackground.h"

#include "engine/scene/Registry.h"
#include "game/services/AdsServices.h"

namespace vl {

VL_COMPONENT(AnalyticsBackground);

void AnalyticsBackground::OnStart() { AdsServices::Analytics()->Initialize(); }

}  // namespace vl
