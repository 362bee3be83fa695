// The main of every test program: fills the program's registry, then runs the tests.
#include <gtest/gtest.h>

#include "engine/EngineTypes.h"
#include "engine/scene/Registry.h"
#include "game/GameTypes.h"
#include "harness/AdsScenarioCommands.h"
#include "harness/Scenario.h"
#include "support/Types.h"

namespace vl::test {
namespace {
const Registry* types = nullptr;
}  // namespace

// A folder's TestTypes.cpp defines its own, which the linker takes over this empty one.
__attribute__((weak)) void RegisterFolderTypes(Registry& registry) {}

const Registry& Types() { return types ? *types : EmptyRegistry(); }

}  // namespace vl::test

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    vl::Registry registry;
    vl::RegisterEngineTypes(registry);
    vl::RegisterGameTypes(registry);
    vl::test::RegisterFolderTypes(registry);
    vl::test::types = &registry;
    vl::UseRoutedScenarioPointer();
    vl::RegisterAdsScenarioCommands();
    return RUN_ALL_TESTS();
}
