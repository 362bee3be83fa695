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
        .Method("Rename", &SimProbe::Rename);
}

}  // namespace vl::test
