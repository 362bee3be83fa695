// The probe types of this folder's tests, which the test main adds to its registry.
#include "engine/scene/Registry.h"

namespace vl::test {

void DescribeSimProbe(Registry& registry);
void DescribePanelProbe(Registry& registry);

void RegisterFolderTypes(Registry& registry) {
    DescribeSimProbe(registry);
    DescribePanelProbe(registry);
}

}  // namespace vl::test
