#include "screens/race/versus/tag_crowd.h"

#include <algorithm>
#include <limits>

#include "engine/canvas/canvas.h"
#include "engine/canvas/graphics/ui_shape.h"
#include "engine/canvas/text/label.h"
#include "engine/canvas/ui_group.h"
#include "engine/scene/world.h"
#include "screens/race/controls/control_tip.h"
#include "screens/race/versus/player_tag_hud.h"

namespace velkor {
namespace {

constexpr float Spacing = 8.0f;      // canvas units between two arrows at the edge
constexpr float Visible = 0.05f;     // the least opacity that a player notices
constexpr float Tolerance = 1.0f;    // world units that two rectangles may share
constexpr float PlateShare = 0.25f;  // of the screen: the most that a plate of the HUD covers

float ShownAlpha(const SceneObject& object, float alpha) {
    for (const SceneObject* above = &object; above; above = above->Parent()) {
        if (const auto* group = above->GetComponent<UIGroup>()) alpha *= group->Alpha();
    }
    return alpha;
}

}  // namespace

void TagCrowd::OnCreate() {
    // After the canvas has placed the tags that moved in their late update, and before anything is drawn.
    _layout = World::Current().On(Phase::Layout).Subscribe([this] {
        if (Owner().IsActive()) Arrange();
    });
}

void TagCrowd::Arrange() {
    Canvas& canvas = Service<Canvas>();
    canvas.UpdateLayout();
    if (!_roomForEveryText) MakeRoomForEveryText(canvas.Root().Owner());
    _texts.clear();
    _plates.clear();
    const Rect screen = canvas.Root().WorldBounds();
    _largestPlate = screen.width * screen.height * PlateShare;
    const size_t room = _texts.capacity() + _plates.capacity();
    CollectTexts(canvas.Root().Owner());
    // Something built since, such as a screen over the race, shows more than there was room for.
    if (_texts.capacity() + _plates.capacity() != room) _roomForEveryText = false;

    _tags.clear();
    for (SceneObject* child : Owner().Children()) {
        auto* tag = child->GetComponent<PlayerTagHud>();
        if (!tag || !child->IsActive()) continue;
        const bool overCar = tag->inScreen->Owner().IsActive();
        if (!overCar && !tag->outScreen->Owner().IsActive()) continue;
        const UIGroup& shown = overCar ? *tag->inScreen : *tag->outScreen;
        // Those over cars first, nearest first; then the arrows, those of the cars closest behind first.
        _tags.push_back({tag, shown.GetRect().WorldBounds(),
                         overCar ? tag->Depth() : 1e6f + std::abs(tag->TrackDistance()), _tags.size()});
    }
    SpreadAlongTheEdge();
    canvas.UpdateLayout();

    std::ranges::sort(_tags, {}, [](const Placed& placed) { return std::pair(placed.rank, placed.order); });
    _taken.clear();
    FindCars();
    for (Placed& placed : _tags) {
        const bool overCar = placed.tag->inScreen->Owner().IsActive();
        UIGroup& shown = overCar ? *placed.tag->inScreen : *placed.tag->outScreen;
        const Rect area = shown.GetRect().WorldBounds().Expanded(-Tolerance);
        if (overCar && IsHiddenByANearerCar(*placed.tag, area)) {
            shown.SetAlpha(0.0f);
        } else if (IsFree(area, overCar)) {
            _taken.push_back(area);
        } else {
            shown.SetAlpha(0.0f);
        }
    }
}

/// For every text, tip and shape of the canvas, hidden ones too, so that one first shown in the middle of a
/// race, as a pooled text of the HUD is, takes no storage then.
void TagCrowd::MakeRoomForEveryText(const SceneObject& root) {
    _texts.reserve(root.GetComponentsInChildren<Label>(Inactive::Include).size() +
                   root.GetComponentsInChildren<ControlTip>(Inactive::Include).size());
    _plates.reserve(root.GetComponentsInChildren<UIShape>(Inactive::Include).size());
    const size_t tags = Owner().Children().size();
    _tags.reserve(tags);
    _taken.reserve(tags);
    _cars.reserve(tags);
    _roomForEveryText = true;
}

void TagCrowd::CollectTexts(const SceneObject& object) {
    if (&object == &Owner() || !object.IsActive()) return;
    if (auto* label = object.GetComponent<Label>(); label && ShownAlpha(object, label->Alpha()) > Visible) {
        const Rect ink = label->InkBounds();
        if (!ink.IsEmpty()) _texts.push_back(ink.Expanded(-Tolerance));
    }
    if (const auto* tip = object.GetComponent<ControlTip>(); tip && ShownAlpha(object, 1.0f) > Visible)
        _texts.push_back(tip->GetRect().WorldBounds().Expanded(-Tolerance));
    if (auto* shape = object.GetComponent<UIShape>(); shape && ShownAlpha(object, shape->Alpha()) > Visible) {
        const Rect plate = shape->GetRect().WorldBounds();
        if (!plate.IsEmpty() && plate.width * plate.height <= _largestPlate)
            _plates.push_back(plate.Expanded(-Tolerance));
    }
    for (const SceneObject* child : object.Children()) CollectTexts(*child);
}

/// Every car's, the player's too: its tag may be hidden, as under the low chase camera, and its car still
/// covers what lies behind it.
void TagCrowd::FindCars() {
    _cars.clear();
    for (const SceneObject* child : Owner().Children()) {
        const auto* tag = child->GetComponent<PlayerTagHud>();
        if (!tag || !child->IsActive()) continue;
        const std::optional<Rect> cover = tag->CarCover();
        const std::optional<Vector3> middle = tag->CarOnScreen();
        if (cover && middle) _cars.push_back({tag, *cover, middle->z, !tag->IsOpponent()});
    }
}

/// A car that a nearer one hides, as on the grid under the cameras that sweep along it, has no tag: the tags
/// of all the cars lined up behind would pile over the one in view. The player's own car keeps them off
/// itself altogether, where they would hide it.
bool TagCrowd::IsHiddenByANearerCar(const PlayerTagHud& tag, Rect area) const {
    if (!tag.IsOpponent()) return false;
    const std::optional<Vector3> middle = tag.CarOnScreen();
    if (!middle) return false;
    return std::ranges::any_of(_cars, [&](const Car& nearer) {
        if (nearer.tag == &tag || middle->z <= nearer.depth) return false;
        return nearer.cover.Contains({middle->x, middle->y}) || (nearer.own && nearer.cover.Overlaps(area));
    });
}

/// The arrows share one row: from left to right, each keeps clear of the one before it.
void TagCrowd::SpreadAlongTheEdge() {
    std::ranges::sort(_tags, {}, [](const Placed& placed) { return std::pair(placed.area.x, placed.order); });
    float edge = -std::numeric_limits<float>::infinity();
    for (Placed& placed : _tags) {
        if (placed.tag->inScreen->Owner().IsActive()) continue;
        UIRect& rect = placed.tag->GetRect();
        const UIRect& layer = *rect.ParentRect();
        const float unitsPerWorld = layer.Width() / std::max(layer.WorldBounds().width, 1e-3f);
        const float push = std::max(edge - placed.area.x, 0.0f);
        if (push > 0.0f) rect.SetShift(rect.Shift() + Vector2{push * unitsPerWorld, 0.0f});
        edge = placed.area.Max().x + push + Spacing / unitsPerWorld;
    }
}

/// The arrows along the bottom edge have a row of their own above the energy bar, so only texts and other
/// tags may push them out of sight.
bool TagCrowd::IsFree(Rect area, bool overCar) const {
    const auto overlaps = [area](const Rect& other) { return area.Overlaps(other); };
    return std::ranges::none_of(_texts, overlaps) && std::ranges::none_of(_taken, overlaps) &&
           (!overCar || std::ranges::none_of(_plates, overlaps));
}

}  // namespace velkor
