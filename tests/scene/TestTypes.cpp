// The probe types of this folder's tests, which the test main adds to its registry.
#include "engine/scene/Registry.h"

namespace vl::test {

void DescribeProbeBase(Registry& registry);
void DescribeDerivedProbe(Registry& registry);
void DescribeSceneProbe(Registry& registry);

void RegisterFolderTypes(Registry& registry) {
    DescribeProbeBase(registry);
    DescribeDerivedProbe(registry);
    DescribeSceneProbe(registry);
}

}  // namespace vl::test
