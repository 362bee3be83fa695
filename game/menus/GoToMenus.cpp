#include "game/menus/GoToMenus.h"

#include "engine/scene/Registry.h"
#include "engine/ui/Button.h"
#include "game/menus/MenuSupport.h"

namespace vl {

void DescribeGoToMenus(Registry& registry) {
    registry.AddComponent<GoToMenus>()
        .Needs<Button>();
}

void GoToMenus::OnCreate() {
    button = RequireButton(object(), *this);
    if (!button) return;
    // Added next to whatever the button already does.
    button->onClick.AddListener([keep = Ref<GoToMenus>(this)] {
        if (keep) keep->world().LoadScene("Main");
    });
}

}  // namespace vl
