#pragma once

#include <cstdint>

#include "engine/canvas/graphics/graphic.h"
#include "engine/math/curve.h"

namespace velkor {

/// One value for each corner of a graphic.
template <class T>
struct Corners {
    T topLeftColor{};
    T topRightColor{};
    T bottomLeftColor{};
    T bottomRightColor{};

    /// With `multipleLines` each quad runs from the top left value to the bottom left one.
    const T& OfVertex(size_t index, Vector2 fromCenter, bool multipleLines) const {
        if (multipleLines) return index % 4 < 2 ? topLeftColor : bottomLeftColor;
        if (fromCenter.y > 0.0f) return fromCenter.x > 0.0f ? topRightColor : topLeftColor;
        return fromCenter.x > 0.0f ? bottomRightColor : bottomLeftColor;
    }
};

/// Gives each corner of its graphic a colour of its own.
class GradientEffect final : public MeshEffect {
public:
    explicit GradientEffect(Corners<Color> colors, bool multipleLines = false)
        : _colors(colors), _multipleLines(multipleLines) {}

    const Corners<Color>& Colors() const { return _colors; }
    /// They show when the graphic is next rebuilt.
    void SetColors(Corners<Color> colors) { _colors = colors; }
    void ModifyMesh(UIMesh& mesh) override;

private:
    Corners<Color> _colors;
    bool _multipleLines;
};

/// Gives each corner of its graphic an alpha of its own, from 0 to 255.
class GradientEffectAlpha final : public MeshEffect {
public:
    explicit GradientEffectAlpha(Corners<uint8_t> alphas = {}, bool multipleLines = false)
        : _alphas(alphas), _multipleLines(multipleLines) {}

    const Corners<uint8_t>& Colors() const { return _alphas; }
    void SetColors(Corners<uint8_t> alphas);
    void ModifyMesh(UIMesh& mesh) override;

private:
    Corners<uint8_t> _alphas;
    bool _multipleLines;
};

/// Fades a highlight as a whole for the first half of `begin`, and then its two sides apart.
class CycleGradientEffectAlpha final : public UIComponent {
public:
    struct Curves {
        Curve begin;  ///< the alpha
        Curve left;   ///< one minus the alpha, like `right`
        Curve right;
    };

    CycleGradientEffectAlpha(GradientEffectAlpha& effect, Curves curves)
        : _effect(effect), _curves(std::move(curves)) {}

    bool Animate() const { return _animate; }
    /// Also shows or hides the object. The curves go on from where they stood.
    void SetAnimate(bool animate) { SetVisible(_animate = animate); }

private:
    void OnUpdate() override;

    Ref<GradientEffectAlpha> _effect;
    Curves _curves;
    float _time = 0.0f;
    bool _animate = false;
};

}  // namespace velkor
