/*
 * Tells a Registry which members of the two probe components a scenario can set, call or read, and
 * what a PanelProbe demands of the scene around it.
 */
#include "sim/SimProbe.h"

#include "engine/scene/Registry.h"

namespace vl::test {

void DescribeSimProbe(Registry& registry) {
    registry.AddComponent<SimProbe>()
        .Field("count", &SimProbe::count)
        .Field("speed", &SimProbe::speed)
        .Field("label", &SimProbe::label)
        .Field("offset", &SimProbe::offset)
        .Method("Bump", &SimProbe::Bump)
        .Method("Rename", &SimProbe::Rename)
        .Method("Configure", &SimProbe::Configure)
        .State("frames", &SimProbe::frames);
}

// The child and trigger demands hang on the panel field, so a report about them names
// PanelProbe.panel.
void DescribePanelProbe(Registry& registry) {
    registry.AddComponent<PanelProbe>()
        .Field("panel", &PanelProbe::panel, kRequired)
        .Needs<SimProbe>()
        .Children<SimProbe>(&PanelProbe::panel, {"OK"})
        .Triggers(&PanelProbe::panel, {"Show"});
}

}  // namespace vl::test
