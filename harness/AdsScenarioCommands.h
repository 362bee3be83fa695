#pragma once

namespace vl {

// The scenario commands "ads ..." and "expect ads ..." (AdsScenarioCommands.cpp);
// the headless runner and the tests add them at start-up.
void RegisterAdsScenarioCommands();

}  // namespace vl
