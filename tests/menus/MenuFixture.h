#pragma once
// Menu scenes built in code: a build list of empty scenes to load, a recording
// platform, and the real ad gateway and provider on an offline test ad network
// with instant fills, so rewarded unlocks run the way they do in the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/scene/SceneFile.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/SaveManager.h"
#include "game/services/AdProviderBackground.h"
#include "game/services/AdsServices.h"
#include "sdk/ads/TestAdNetwork.h"
#include "support/Fixture.h"

namespace vl::test {

class MenuTest : public WorldTest {
protected:
    // Build index = position.
    static inline const std::vector<std::string> kBuildList = {"Main", "Game", "NightScene", "Location3", "Location4"};

    HeadlessPlatform platform;
    std::shared_ptr<FileSceneLoader> scenes;
    std::shared_ptr<ads::TestAdNetwork> network;

    void SetUp() override {
        world.SetPlatform(&platform);
        scenes = std::make_shared<FileSceneLoader>(Types(), "/nonexistent");
        for (const std::string& name : kBuildList) scenes->SetSceneText(name, R"({"objects": []})");
        world.SetSceneLoader(scenes);
        ads::TestAdSettings settings = AdsServices::DefaultTestSettings();
        settings.interstitialCloseAfterSeconds = 0;
        network = std::make_shared<ads::TestAdNetwork>(settings);
        AdsServices::InstallTestNetwork(network);
    }
    void TearDown() override {
        AdsServices::Reset();
        world.SetPlatform(nullptr);
    }

    // The ad provider, started and loaded.
    // The privacy policy counts as accepted (under the scene's prefix, when a test set one).
    void StartAds() {
        store().SetInt(SaveManager::GetKeyPrefix() + "PrivacyPolicyOnStart", 1);
        Make("Ads").AddComponent<AdProviderBackground>([](AdProviderBackground& p) {
            p.appId = "app";
            p.adUnitIdInterstitial = "inter";
            p.adUnitIdRewarded = "rewarded";
            p.adUnitIdBanner = "banner";
            p.showBanner = false;
        });
        Step();
    }
    bool RewardedVideoShown() const { return network->CurrentOverlay().kind == ads::OverlayKind::Rewarded; }
    // The player watches the video being shown to its end: the reward arrives.
    void WatchVideo() {
        ASSERT_TRUE(RewardedVideoShown());
        ASSERT_TRUE(network->WatchToEnd());
    }
    // The player closes the video early: no reward.
    void CloseVideoEarly() {
        ASSERT_TRUE(RewardedVideoShown());
        ASSERT_TRUE(network->Close());
        StepSeconds(0.6f);  // the provider polls every 0.5 s and reloads the shared video
    }
    // The player closes the interstitial being shown.
    void CloseInterstitial() {
        ASSERT_EQ(network->CurrentOverlay().kind, ads::OverlayKind::Interstitial);
        ASSERT_TRUE(network->Close());
    }
    int SdkCalls(const std::string& name) const {
        const auto calls = network->Calls();
        return static_cast<int>(
            std::count_if(calls.begin(), calls.end(), [&](const ads::SdkCall& c) { return c.name == name; }));
    }

    // Objects made inside `build` get their creation steps together at its end, in
    // scene order, as when a scene loads.
    template <class F>
    void BuildScene(F&& build) {
        world.BeginBuild();
        build();
        world.EndBuild();
    }

    // The scene the last request loads (completes at the next frame); "" when none is pending.
    std::string SceneLoaded() {
        if (!world.sceneLoadPending()) return "";
        Step();
        return world.activeSceneName();
    }

    KeyValueStore& store() { return world.store(); }
    bool Has(const std::string& key) { return store().HasKey(key); }
    int Int(const std::string& key) { return store().GetInt(key, -1); }

    SceneObject& MakeButton(const std::string& name, SceneObject* parent, bool interactable = true) {
        SceneObject& o = Make(name, parent);
        o.AddComponent<Button>([&](Button& b) { b.interactable = interactable; });
        return o;
    }
    static Button& ButtonOf(SceneObject& o) { return *o.GetComponent<Button>(); }
    static void Press(SceneObject& o) { ButtonOf(o).Press(); }
    static SceneObject& Child(SceneObject& o, int index) { return o.transform().GetChild(index)->object(); }
    static SceneObject& Child(SceneObject& o, const std::string& name) { return o.transform().Find(name)->object(); }

    // A panel animator whose "Show" and "Hide" triggers stay set until read.
    static std::shared_ptr<AnimatorController> PanelController() {
        auto c = std::make_shared<AnimatorController>();
        c->parameters = {{"Show", AnimParamType::Trigger, 0}, {"Hide", AnimParamType::Trigger, 0}};
        c->states = {{"Panel", nullptr, 1, false}};
        return c;
    }
    static Animator& AddPanelAnimator(SceneObject& o) {
        return *o.AddComponent<Animator>([](Animator& a) { a.controller = PanelController(); });
    }
};

}  // namespace vl::test
