#pragma once
// A world with its own test ad network, driven the way a host drives it: every frame first moves
// the network's clock, then runs the world's frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/store/KeyValueStore.h"
#include "game/services/AdProviderBackground.h"
#include "game/services/AdsServices.h"
#include "sdk/ads/TestAdNetwork.h"
#include "support/Fixture.h"

namespace vl::test {

// Two empty scenes, so tests can change scenes under the provider.
class EmptyScenes : public SceneLoader {
public:
    std::vector<std::string> BuildList() const override { return {"One", "Two"}; }
    bool Check(const std::string&, std::string&) override { return true; }
    bool Build(World&, const std::string&, std::string&) override { return true; }
};

// Runs a function once, inside the next frame step: after queued SDK events were republished and
// before destroyed objects go.
struct DuringFrame : Component {
    std::function<void()> call;
    void OnFrame() override {
        if (auto once = std::exchange(call, nullptr)) once();
    }
};

class AdsTest : public WorldTest {
protected:
    static constexpr float kStep = 0.1f;

    std::shared_ptr<ads::TestAdNetwork> network;

    void SetUp() override {
        world.SetSceneLoader(std::make_shared<EmptyScenes>());
        world.store().SetInt("PrivacyPolicyOnStart", 1);  // accepted: the ads may start
        Install(Instant());
    }
    void TearDown() override { AdsServices::Reset(); }

    // Instant fills, events on the caller's thread, interstitials closable at once; tests change
    // what they need.
    static ads::TestAdSettings Instant() {
        ads::TestAdSettings s = AdsServices::DefaultTestSettings();
        s.interstitialCloseAfterSeconds = 0;
        return s;
    }
    void Install(ads::TestAdSettings settings) {
        network = std::make_shared<ads::TestAdNetwork>(std::move(settings));
        AdsServices::InstallTestNetwork(network);
    }

    AdProviderBackground& MakeProvider(bool showBanner = true) {
        return *Make("Ads").AddComponent<AdProviderBackground>([&](AdProviderBackground& p) {
            p.appId = "app";
            p.adUnitIdInterstitial = "inter";
            p.adUnitIdRewarded = "rewarded";
            p.adUnitIdBanner = "banner";
            p.showBanner = showBanner;
        });
    }

    // Frames as a host runs them: the network's clock, then the world.
    void Frames(int n, float delta = kStep) {
        for (int i = 0; i < n; ++i) {
            AdsServices::Tick(delta);
            world.RunFrame(delta);
        }
    }

    // Everything the worker still holds is handed over, then one frame republishes it.
    void Settle() {
        network->WaitIdle();
        Frames(1);
    }

    // `call` runs in the next frame's frame steps.
    void InNextFrame(std::function<void()> call) {
        Make("DuringFrame").AddComponent<DuringFrame>()->call = std::move(call);
        Frames(1);
    }

    int CallCount(const std::string& name) const {
        const auto calls = network->Calls();
        return static_cast<int>(
            std::count_if(calls.begin(), calls.end(), [&](const ads::SdkCall& c) { return c.name == name; }));
    }
    std::vector<std::string> CallNames() const {
        std::vector<std::string> names;
        for (const ads::SdkCall& c : network->Calls()) names.push_back(c.name);
        return names;
    }
};

}  // namespace vl::test
