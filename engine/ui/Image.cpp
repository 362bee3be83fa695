/*
 * Registers the image component and its enums with the scene registry, and teaches the scene
 * reader and writer to treat a UnitFloat as a plain number.
 */
#include "engine/ui/Image.h"

#include "engine/scene/Registry.h"

namespace vl {

// Scene files give a fill fraction as a plain number; out-of-range values are clamped like any assignment.
template <>
struct FieldCodec<UnitFloat> {
    // A value that fails to read leaves the field as it was.
    static bool Read(const SceneValue& v, UnitFloat& out, LoadContext&, std::string& e) {
        double d;
        if (!ReadFloat(v, d, e)) return false;
        // Assigning through UnitFloat does the clamping, so 1.5 in a scene becomes 1.
        out = static_cast<float>(d);
        return true;
    }
    static std::string Text(UnitFloat v) { return TextFloat(v, true); }
};

void DescribeImage(Registry& registry) {
    // These numbers repeat the declaration order of the enums in Image.h, so reordering the
    // enumerators there needs a matching change here.
    registry.AddEnum<ImageType>({{"Simple", 0}, {"Filled", 1}});
    registry.AddEnum<FillMethod>({{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}});
    registry.AddComponent<Image>()
        .Field("color", &Image::color)
        .Field("raycastTarget", &Image::raycastTarget)
        .Field("sprite", &Image::sprite)
        .Field("imageType", &Image::imageType)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillAmount", &Image::fillAmount)
        .Field("preserveAspect", &Image::preserveAspect)
        .Method("SetFillAmount", &Image::SetFillAmount)
        .Method<float>("SetAlpha", &Image::SetAlpha);
}

}  // namespace vl
