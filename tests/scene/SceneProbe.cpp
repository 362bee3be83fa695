/*
 * Registers the probe types under the names that scene text uses, so the loader can set their
 * fields, connect their methods and build their asset. RegisterFolderTypes calls the three
 * functions, the one with the enum and the record first.
 */
#include "scene/SceneProbe.h"

namespace vl::test {

void DescribeProbeBase(Registry& registry) {
    // The numbers match the order of the enumerators, and both the names and the numbers show up
    // in the expected error texts.
    registry.AddEnum<Mood>({{"Calm", 0}, {"Angry", 1}});
    registry.AddRecord<Waypoint>().Field("point", &Waypoint::point).Field("wait", &Waypoint::wait).Field("marks", &Waypoint::marks);
    registry.AddComponent<ProbeBase>();
}

void DescribeDerivedProbe(Registry& registry) {
    registry.AddComponent<DerivedProbe>();
}

// The scene name is the string, not the member's name: "type" sets kind. Only Hit and Add can be
// called from a scene's onUse list.
void DescribeSceneProbe(Registry& registry) {
    registry.AddComponent<SceneProbe>()
        .Field("flag", &SceneProbe::flag)
        .Field("count", &SceneProbe::count)
        .Field("speed", &SceneProbe::speed)
        .Field("label", &SceneProbe::label)
        .Field("type", &SceneProbe::kind)
        .Field("size", &SceneProbe::size)
        .Field("offset", &SceneProbe::offset)
        .Field("turn", &SceneProbe::turn)
        .Field("tint", &SceneProbe::tint)
        .Field("mood", &SceneProbe::mood)
        .Field("numbers", &SceneProbe::numbers)
        .Field("names", &SceneProbe::names)
        .Field("home", &SceneProbe::home)
        .Field("route", &SceneProbe::route)
        .Field("target", &SceneProbe::target)
        .Field("peer", &SceneProbe::peer)
        .Field("base", &SceneProbe::base)
        .Field("tone", &SceneProbe::tone)
        .Field("onUse", &SceneProbe::onUse)
        .Method("Hit", &SceneProbe::Hit)
        .Method("Add", &SceneProbe::Add);
    // A missing or non-numeric pitch gives null and fills in error.
    registry.AddAsset<Tone>("Tone", [](const SceneValue& v, std::string& error) -> std::shared_ptr<Tone> {
        const SceneValue* pitch = v.IsObject() ? v.Member("pitch") : nullptr;
        if (!pitch || !pitch->IsNumber()) {
            error = "a tone needs a \"pitch\" number";
            return nullptr;
        }
        auto t = std::make_shared<Tone>();
        t->pitch = static_cast<float>(pitch->AsNumber());
        return t;
    });
}

}  // namespace vl::test
