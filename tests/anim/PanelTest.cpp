// A Show/Hide panel authored as data: default Hidden, "Show" from any state,
// "Hide" from Shown, and a hide clip that fades out and deactivates the panel.
#include <fstream>
#include <sstream>

#include "anim/AnimTestSupport.h"
#include "engine/scene/Registry.h"

namespace vl::test {
namespace {

struct PanelHider : Component {
    void SetActiveFalse() { object().SetActive(false); }
};

std::string ReadData(const std::string& file) {
    std::ifstream in(std::string(VL_TESTS_DIR) + "/anim/data/" + file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

class PanelTest : public AnimatorTest {
protected:
    SceneObject& panel = Make("Panel");
    Tint* tint = panel.AddComponent<Tint>();
    Animator* animator = nullptr;

    void SetUp() override {
        panel.AddComponent<PanelHider>();
        animator = Animate(panel, ReadData("PanelController.json"));
        panel.SetActive(false);
    }
    // What the game does to open a panel.
    void ShowPanel() {
        panel.transform().SetLocalScale({1.6f, 0.5f, 1});
        panel.SetActive(true);
        animator->SetTrigger("Show");
    }
};

TEST_F(PanelTest, ShowFadesInAndHideFadesOutThenDeactivates) {
    Step(3, 0.125f);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_TRUE(animator->IsInState("Hidden"));

    for (int round = 0; round < 2; ++round) {
        ShowPanel();
        Step(1, 0.125f);
        EXPECT_TRUE(animator->IsInState("Shown"));
        EXPECT_FLOAT_EQ(tint->color.a, 0.5f);
        Step(2, 0.125f);
        EXPECT_EQ(panel.transform().localScale(), Vec3(1, 1, 1));
        EXPECT_FLOAT_EQ(tint->color.a, 1.0f);

        animator->SetTrigger("Hide");
        Step(1, 0.125f);
        EXPECT_TRUE(panel.activeSelf());
        EXPECT_FLOAT_EQ(tint->color.a, 0.5f);
        Step(1, 0.125f);
        EXPECT_FALSE(panel.activeSelf()) << "round " << round;
        EXPECT_TRUE(animator->IsInState("Hidden"));
        EXPECT_FLOAT_EQ(tint->color.a, 0.0f);
    }
    EXPECT_TRUE(logs.Errors().empty());
}

TEST_F(PanelTest, ShowWhileShownReplaysTheShowAnimation) {
    ShowPanel();
    Step(4, 0.125f);
    animator->SetTrigger("Show");
    Step(1, 0.125f);
    EXPECT_TRUE(animator->IsInState("Shown"));
    EXPECT_FLOAT_EQ(tint->color.a, 0.5f);
    EXPECT_FALSE(animator->GetTrigger("Show"));
}

TEST_F(PanelTest, HideOnAHiddenPanelWaitsForTheNextShow) {
    // The trigger stays set, so the next Show opens the panel and closes it again.
    animator->SetTrigger("Hide");
    ShowPanel();
    Step(1, 0.125f);
    EXPECT_TRUE(animator->IsInState("Shown"));
    Step(1, 0.125f);
    EXPECT_TRUE(animator->IsInState("Hidden"));
}

}  // namespace

void DescribePanelHider(Registry& registry) {
    registry.AddComponent<PanelHider>().Method("SetActiveFalse", &PanelHider::SetActiveFalse);
}

}  // namespace vl::test
