#pragma once

#include "data/tuning/camera_config.h"
#include "engine/canvas/ui_group.h"
#include "engine/math/curve.h"
#include "engine/math/rect.h"
#include "engine/render/scene/camera.h"
#include "engine/scene/transform.h"
#include "screens/race/versus/race_tag.h"

namespace velkor {

/// The gameplay camera, as the tags need to know it.
struct TagCamera {
    Ref<Camera> camera;
    float carCameraDistance = 1.0f;  ///< m
    GameplayCameraType type = GameplayCameraType::BehindLow;
};

/// Follows a car over the screen, and turns into an arrow at the bottom while the car is out of view.
/// Its parent covers the canvas.
class PlayerTagHud final : public ARaceTag {
public:
    void Setup(Transform& target, std::string_view playerName, int rank, bool isOpponent,
               std::string_view flagSprite, const TagCamera& camera);
    void CameraChanged(const TagCamera& camera);
    using ARaceTag::UpdateInfo;
    /// The distance is in metres ahead of the local player.
    void UpdateInfo(int rank, TagIcons icons, float distanceThroughTrackCenter);
    /// For the photo finish, which must not give the places away.
    void ForceShowTag(bool show);

    /// m from the camera to the car, while the tag is over it.
    float Depth() const { return _depth; }
    /// m ahead of the local player, along the track.
    float TrackDistance() const { return _distance; }
    bool IsOpponent() const { return _isOpponent; }
    /// The car's middle on the screen, with its depth in m as z; none without a car or a camera.
    std::optional<Vector3> CarOnScreen() const;
    /// The part of the screen that the car's body covers, while it is in front of the camera.
    std::optional<Rect> CarCover() const;

    // After the cars and the camera have moved, or it would trail them by a frame.
    RunOrder Order() const override { return RunOrder::Last; }

    Ref<UIGroup> inScreen;
    Ref<UIGroup> outScreen;
    Ref<UIRect> arrowGroup;
    Ref<Graphic> arrow;
    Ref<Graphic> topLine;
    Ref<Label> outScreenPosition;

private:
    void ShowSide(bool isOpponent) override;
    void OnLateUpdate() override;
    void PlaceOverCar(Vector2 point, float depth);
    void PlaceAtEdge(Vector3 anchor, Vector2 canvas, float margin);

    Ref<Transform> _target;
    TagCamera _camera;
    float _distance = 0.0f;
    float _depth = 0.0f;
    bool _isOpponent = false;
    bool _showsOutScreen = false;
    Curve _outScreenAlphaWithTrackDistance = Curve::Polyline({{-60, 0}, {-25, 1}, {10, 1}, {25, 0}});
    Curve _outScreenScaleWithTrackDistance = Curve::Polyline({{-60, 0.6f}, {-5, 1}});
    Curve _outScreenScreenHorizontalPositionWithLateralDistance = Curve::Linear(-1.5f, -1.0f, 1.5f, 1.0f);
};

void BuildPlayerTagHud(PlayerTagHud& tag);

}  // namespace velkor
