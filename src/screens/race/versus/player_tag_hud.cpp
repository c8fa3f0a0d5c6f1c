/*
 * Keeps one racer's tag on the canvas: a plate over the car while it is in view, or a round
 * pointer near the bottom edge while it is not. `Setup` binds the car and the camera, `UpdateInfo`
 * brings the place and the distance along the track, and `OnLateUpdate` picks one of the two forms
 * and places it, doing nothing until both car and camera are there. Both forms move the same
 * rectangle. `TagCrowd` runs later in the frame and reads the depth, the distance and the car's
 * cover from here to hide tags that collide.
 */
#include "screens/race/versus/player_tag_hud.h"

#include "foundation/module_data.h"
#include "graphics/framing/meshes_aggregated_bounds.h"
#include "screens/race/hud_kit.h"
#include "screens/race/versus/race_tag_data.h"

namespace velkor {

namespace {

using namespace theme;

constexpr float FadeDistance = 90.0f;  // m
constexpr float GoneDistance = 130.0f;
constexpr float Side = 160.0f;  // of its own rectangle
constexpr float ObjectiveIndicatorBorder = 24.0f;
constexpr float EdgeSpread = 0.2f;                  // of the canvas's width, to either side
constexpr Vector3 CarHalfSize{0.95f, 0.75f, 2.1f};  // m: a car's body, roof and mirrors, about

// `ShowIcon` switches the icon's parent on and off, so the icon must stay a direct child of its
// disc.
Node PassingIcon(Ref<Picture>& icon) {
    return Disc(Colors::Glass, 72).Add(Icon({}, 60).Into(icon)).Entering({0, -24}).Hidden();
}

}  // namespace

void PlayerTagHud::Setup(Transform& target, std::string_view playerName, int rank, bool isOpponent,
                         std::string_view flagSprite, const TagCamera& camera) {
    _target = target;
    _isOpponent = isOpponent;
    SetFlag(flagSprite);
    UpdateInfo(rank, playerName, isOpponent, {});
    // Comes after `_isOpponent` is set, which it reads to decide on visibility and on the arrow.
    CameraChanged(camera);
}

// An opponent's tag shows under every camera. The local player's own is hidden under the low chase
// camera and never becomes an arrow. Both flags are set anew, so a call after `ForceShowTag`
// overrides them.
void PlayerTagHud::CameraChanged(const TagCamera& camera) {
    _camera = camera;
    _showsOutScreen = _isOpponent;
    SetVisible(_isOpponent || camera.type != GameplayCameraType::BehindLow);
}

void PlayerTagHud::UpdateInfo(int rank, TagIcons icons, float distanceThroughTrackCenter) {
    ShowStanding(rank, icons);
    // Copies the finished text, so the pointer shows the same "-" as the plate for a rank of zero
    // or less.
    outScreenPosition->SetText(position->Text());
    _distance = distanceThroughTrackCenter;
}

void PlayerTagHud::ForceShowTag(bool show) {
    SetVisible(show);
    // The pointer carries the place as well, so it has to go along with the label on the plate.
    _showsOutScreen = false;
    position->SetVisible(false);
}

void PlayerTagHud::ShowSide(bool isOpponent) {
    const Color color = isOpponent ? Colors::Danger : Colors::Accent;
    arrow->SetColor(color);
    topLine->SetColor(color);
}

void PlayerTagHud::OnLateUpdate() {
    if (!_target || !_camera.camera) return;
    const RaceTagData& tuning = ModuleData::Load<RaceTagData>();
    const float height = _camera.type == GameplayCameraType::BehindLow ? tuning.objectiveIndicatorHeightNear
                                                                       : tuning.objectiveIndicatorHeightFar;
    const Vector3 anchor = _target->Position() + Vector3{0.0f, height, 0.0f};
    const Vector3 screen = _camera.camera->WorldToScreen(anchor);
    const UIRect& canvas = *GetRect().ParentRect();
    const Vector2 point = canvas.WorldToLocal({screen.x, screen.y});
    // 184 units of grace beyond each edge: on a canvas 1920 wide the plate stays in use until the
    // point is 1144 from the middle.
    const float margin = Side + ObjectiveIndicatorBorder;
    // The depth is tested too, as a point behind the camera can still yield x and y that fall
    // within the canvas.
    const bool onScreen = screen.z > 0.0f && std::abs(point.x) <= canvas.Width() / 2.0f + margin &&
                          std::abs(point.y) <= canvas.Height() / 2.0f + margin;
    inScreen->SetVisible(onScreen);
    outScreen->SetVisible(!onScreen && _showsOutScreen);
    if (onScreen) {
        PlaceOverCar(point, screen.z);
    } else {
        PlaceAtEdge(anchor, canvas.Size(), margin);
    }
}

std::optional<Vector3> PlayerTagHud::CarOnScreen() const {
    if (!_target || !_camera.camera) return std::nullopt;
    return _camera.camera->WorldToScreen(_target->Position() + Vector3::Up * CarHalfSize.y);
}

// Projects the box's corners and takes the smallest upright rectangle around them. The box's
// centre is raised by half its height, so that its underside lies at the car's position.
std::optional<Rect> PlayerTagHud::CarCover() const {
    if (!_target || !_camera.camera) return std::nullopt;
    // A box of a car's size rather than its meshes, which its smoke and flames would stretch.
    const auto corners = MeshesAggregatedBounds::GetBoundingPoints(
        _target->Position() + _target->Rotation() * (Vector3::Up * CarHalfSize.y), _target->Rotation(),
        Vector3::One, CarHalfSize);
    Vector2 low{Infinity, Infinity}, high{-Infinity, -Infinity};
    for (const Vector3 corner : corners) {
        const Vector3 seen = _camera.camera->WorldToScreen(corner);
        // One corner level with the camera or behind it is enough for no result, as its projection
        // would spoil the rectangle.
        if (seen.z <= 0.0f) return std::nullopt;
        low = Min(low, Vector2{seen.x, seen.y});
        high = Max(high, Vector2{seen.x, seen.y});
    }
    return Rect::FromMinMax(low, high);
}

void PlayerTagHud::PlaceOverCar(Vector2 point, float depth) {
    _depth = depth;
    // Under the top-down camera every car is as far away, and the tag keeps the scale it has.
    if (!IsFromTop(_camera.type)) {
        const RaceTagData& tuning = ModuleData::Load<RaceTagData>();
        const float remoteness =
            (std::clamp(depth, tuning.minDistance, tuning.maxDistance) - tuning.minDistance) /
            tuning.maxDistance;
        GetRect().SetScale(Lerp(tuning.maxScale, tuning.minScale, remoteness));
    }
    GetRect().SetShift(point);
    // In a crowd the nearest tag is on top, and those of cars too far off to see fade away.
    GetRect().sortLayer = SortLayer::Screen - 1 - FloorToInt(depth);
    // Reversed bounds make it fall with distance: 1 at 90 m, 0.5 at 110 m, 0 at 130 m. Written on
    // each placement, so a zero set by `TagCrowd` lasts only until the next one.
    inScreen->SetAlpha(InverseLerp(GoneDistance, FadeDistance, depth));
}

void PlayerTagHud::PlaceAtEdge(Vector3 anchor, Vector2 canvas, float margin) {
    const Camera& camera = *_camera.camera;
    // In the camera's own space, x is how far the car lies to the side and z how far ahead,
    // whichever way the camera faces.
    const Vector3 offset = camera.GetTransform().InverseTransformPoint(anchor);
    // `Angle` has no sign, so the side supplies it: a car level with the camera on its right gives
    // a quarter turn, negative.
    arrowGroup->SetRotation(-Sign(offset.x) * Angle(Vector2{offset.x, offset.z}, Vector2{0.0f, 1.0f}));
    // Opaque from 25 m behind to 10 m ahead of the player, gone at 60 m behind and 25 m ahead; a
    // car 42.5 m behind gets 0.5.
    outScreen->SetAlpha(_outScreenAlphaWithTrackDistance.Evaluate(_distance));
    GetRect().SetScale(_outScreenScaleWithTrackDistance.Evaluate(_distance));

    // Half the width of the view at the car's usual distance from the camera, so that `offset.x /
    // halfView` is 1 at the side of the view.
    const float halfView =
        _camera.carCameraDistance * std::tan(camera.fieldOfView * DegToRad / 2.0f) * camera.Aspect();
    // 0.904 on a canvas 1920 wide. The canvas must be wider than the margin, or the bounds of the
    // clamp would change places.
    const float limit = 1.0f - margin / canvas.x;
    const float across = std::clamp(
        _outScreenScreenHorizontalPositionWithLateralDistance.Evaluate(offset.x / halfView), -limit, limit);
    // Measured from the middle of the canvas. At 1920 by 1080, a car 0.75 half views to the right
    // gives `across` 0.5, hence a shift of 192 to the side and -356 in height.
    GetRect().SetShift({across * EdgeSpread * canvas.x, margin - canvas.y / 2.0f});
}

void BuildPlayerTagHud(PlayerTagHud& tag) {
    const Node plate = Plate(10.0f, Digits(TextSize::Body).Into(tag.position), CountryFlag(32).Into(tag.flag),
                             PlayerName(TextSize::Caption).MaxWidth(200).Into(tag.name),
                             Block(Colors::Danger).Height(4).At(Anchor::Bottom).FillWidth().Into(tag.topLine),
                             Row(Gap::Tiny, PassingIcon(tag.emoji), PassingIcon(tag.ability))
                                 .At(Anchor::Top, {0, Gap::Tiny})
                                 .Pivot(Anchor::Bottom))
                           .Padding(18, 0)
                           .Height(44)
                           .Tint(Colors::Panel)
                           .Opacity()
                           .At(Anchor::Center)
                           .Pivot(Anchor::Bottom)
                           .Into(tag.inScreen)
                           .Hidden();
    // The arrow sits 34 units off the centre of its group, so turning the group swings it around
    // the disc while the number stays upright.
    const Node pointer =
        Disc(Colors::Glass, 52)
            .Add(Area(Icon("glyph/expand_less", 64).At(Anchor::Center, {0, 34}).Into(tag.arrow))
                     .Size(52)
                     .Into(tag.arrowGroup))
            .Add(Digits(TextSize::Body).Into(tag.outScreenPosition))
            .Opacity()
            .Into(tag.outScreen)
            .Hidden();
    Compose(tag, Area(plate, pointer).Size(Side).At(Anchor::Center));
}

}  // namespace velkor
