// The probe types of this folder's tests, which the test main adds to its registry.
#include "engine/scene/Registry.h"

namespace vl::test {

void DescribeEventProbe(Registry& registry);
void DescribeOtherProbe(Registry& registry);
void DescribeClickProbe(Registry& registry);
void DescribePanelHider(Registry& registry);

void RegisterFolderTypes(Registry& registry) {
    DescribeEventProbe(registry);
    DescribeOtherProbe(registry);
    DescribeClickProbe(registry);
    DescribePanelHider(registry);
}

}  // namespace vl::test
