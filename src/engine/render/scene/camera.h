#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/assets/texture.h"
#include "engine/render/scene/view.h"
#include "engine/scene/component.h"

namespace velkor {

enum class CameraKind {
    Base,     ///< clears its target and draws the scene and the sky
    Overlay,  ///< draws over a base camera's picture, and only while on that camera's stack
};

/// Draws what lies along its object's forward axis. Screen points are pixels from the bottom left.
class Camera : public Component {
public:
    static constexpr const char* MainTag = "MainCamera";

    /// The first enabled camera with the main tag, if any.
    static Camera* Main();

    Vector2 PixelSize() const;
    float Aspect() const;
    Matrix4 Projection() const;
    View GetView() const;

    /// z is the distance in front of the camera, negative behind it.
    Vector3 WorldToScreen(Vector3 point) const;
    Vector3 ScreenToWorld(Vector3 point) const;
    Ray ScreenToRay(Vector2 point) const;

    /// In millimetres: the lens that gives the field of view on this sensor.
    float FocalLength() const;
    void SetFocalLength(float millimetres);

    CameraKind kind = CameraKind::Base;
    std::vector<Ref<Camera>> stack;  ///< the overlays of a base camera, lowest first
    int priority = 0;                ///< base cameras draw in rising order
    TexturePtr target;               ///< none is the screen
    std::uint32_t layerMask = ~0u;
    Color background = Color::Hex(0x0B1220);
    bool showsSky = true;

    float fieldOfView = 60.0f;  ///< vertical, in degrees
    float nearClip = 0.3f;      ///< m
    float farClip = 1000.0f;    ///< m
    bool isOrthographic = false;
    float orthographicSize = 5.0f;  ///< half the height of the view, m

    Vector2 sensorSize{36.0f, 24.0f};  ///< mm
    /// Slides the frame over the scene, in screen widths and heights, with no change of perspective.
    Vector2 lensShift;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace velkor
