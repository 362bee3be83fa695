#pragma once
// The scene types of a test program: the engine's, the game's and the probes of its
// folder (a folder with a TestTypes.cpp defines RegisterFolderTypes). The test main
// owns the registry; fixtures hand it to their worlds and scene loaders.
namespace vl {
class Registry;
}

namespace vl::test {

const Registry& Types();

}  // namespace vl::test
