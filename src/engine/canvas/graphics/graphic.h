#pragma once

#include <memory>

#include "engine/canvas/graphics/ui_mesh.h"
#include "engine/canvas/ui_component.h"

namespace velkor {

struct Material;

/// Which way a partly filled graphic grows. The radial ones start at twelve o'clock.
enum class FillDirection { Rightward, Leftward, Upward, Downward, Clockwise, CounterClockwise };

/// Something drawn in a rectangle; one to an object. Its mesh is kept until it or its rectangle changes.
class Graphic : public UIComponent {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { Change(_color, color); }
    float Alpha() const { return _color.a; }
    void SetAlpha(float alpha) { SetColor(_color.WithAlpha(alpha)); }

    /// Multiplies the colour, for the feedback of controls. It ignores the time scale.
    Color Tint() const;
    void FadeTint(Color tint, float seconds);

    float FillAmount() const { return _fillAmount; }
    void SetFillAmount(float amount) { Change(_fillAmount, Clamp01(amount)); }
    void SetFillDirection(FillDirection direction) { Change(_fillDirection, direction); }

    /// Takes the place of the canvas's own, at the price of a draw call. See shaders/canvas.glsl.
    std::shared_ptr<Material> material;

    /// The length of its content, for a rectangle that fits.
    virtual float Measure(UIAxis) { return 0.0f; }
    void MarkMeshDirty() { _meshDirty = true; }
    /// Rebuilt if need be, with effects and fill applied.
    const UIMesh& CurrentMesh(float pixelsPerUnit);

protected:
    /// Adds to an empty mesh.
    virtual void BuildMesh(UIMesh& mesh) = 0;

    void OnCreate() override;
    void OnDestroy() override;

    template <class T>
    void Change(T& field, const T& value) {
        if (field == value) return;
        field = value;
        MarkMeshDirty();
    }

private:
    void ApplyFill();

    Color _color = Color::White;
    Color _tintFrom = Color::White;
    Color _tintTo = Color::White;
    double _tintStart = 0.0;
    float _tintSeconds = 0.0f;
    float _fillAmount = 1.0f;
    FillDirection _fillDirection = FillDirection::Rightward;

    UIMesh _mesh;
    Rect _meshRect;
    uint32_t _atlasGeneration = 0;
    bool _meshDirty = true;
};

/// Sits beside a graphic and rewrites its mesh each time that is rebuilt.
class MeshEffect : public UIComponent {
public:
    virtual void ModifyMesh(UIMesh& mesh) = 0;

    /// Has the graphic rebuild its mesh, and so this effect run again.
    void ForceRedraw() {
        if (Graphic* graphic = GetRect().GetGraphic()) graphic->MarkMeshDirty();
    }

protected:
    void OnEnable() override { ForceRedraw(); }
    void OnDisable() override { ForceRedraw(); }
};

}  // namespace velkor
