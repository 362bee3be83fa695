#pragma once
// The keyed text table: a list of entries with a Russian and an English text.
// Only the custom game builder looks texts up here (needed-character names).
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace vl {

struct LocElement {
    std::string key;      // compared exactly (case-sensitive)
    std::string rusText;  // shown on Russian devices
    std::string engText;  // shown on English devices
};

class LocalizationBase : public Component {
public:
    // Scene settings.
    std::vector<LocElement> elements;  // in authored order; the first entry of a key wins

    // The table of the scene: the last one created.
    static inline Ref<LocalizationBase> instance;

    void OnCreate() override;

    // The text of the first entry with this key in the system language; none for
    // an unknown key, for a device language other than Russian or English, or when
    // no table exists.
    static std::optional<std::string> GetText(const std::string& key);
};

}  // namespace vl
