#pragma once
// An image: a sprite (or a plain rectangle when there is none) tinted by its colour,
// optionally drawn only in part ("filled": bars, radial timers).
#include <cmath>
#include <memory>

#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace vl {

// A fraction kept in 0..1 whatever is assigned; NaN reads as 0.
class UnitFloat {
public:
    UnitFloat(float v = 1) { *this = v; }
    UnitFloat& operator=(float v) {
        value_ = std::isnan(v) ? 0.0f : Clamp01(v);
        return *this;
    }
    UnitFloat& operator+=(float d) { return *this = value_ + d; }
    UnitFloat& operator-=(float d) { return *this = value_ - d; }
    operator float() const { return value_; }

private:
    float value_ = 1;
};

enum class ImageType { Simple,
                       Filled };
enum class FillMethod { Horizontal,
                        Vertical,
                        Radial360 };

class Image final : public Graphic {
public:
    std::shared_ptr<Sprite> sprite;           // null: a plain rectangle of `color`
    ImageType imageType = ImageType::Simple;  // Filled draws only `fillAmount` of the image ("type" names the component in scene files)
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;           // 0 left / bottom, 1 right / top; radial: 0 bottom, 1 right, 2 top, 3 left
    bool fillClockwise = true;    // radial fills
    UnitFloat fillAmount = 1;     // drawn fraction, always 0..1
    bool preserveAspect = false;  // keep the sprite's native aspect inside the rect

    void SetFillAmount(float f) { fillAmount = f; }
};

}  // namespace vl
