#include "scene/SceneProbe.h"

namespace vl::test {

VL_ENUM(Mood, {{"Calm", 0}, {"Angry", 1}});
VL_RECORD(Waypoint).Field("point", &Waypoint::point).Field("wait", &Waypoint::wait).Field("marks", &Waypoint::marks);
VL_COMPONENT(ProbeBase);
VL_COMPONENT(DerivedProbe);
VL_COMPONENT(SceneProbe)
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

[[maybe_unused]] static const bool kTone =
    RegisterAsset<Tone>("Tone", [](const SceneValue& v, std::string& error) -> std::shared_ptr<Tone> {
        const SceneValue* pitch = v.IsObject() ? v.Member("pitch") : nullptr;
        if (!pitch || !pitch->IsNumber()) {
            error = "a tone needs a \"pitch\" number";
            return nullptr;
        }
        auto t = std::make_shared<Tone>();
        t->pitch = static_cast<float>(pitch->AsNumber());
        return t;
    });

}  // namespace vl::test
