#pragma once

#include <vector>

#include "engine/core/event.h"
#include "engine/math/rect.h"
#include "engine/scene/component.h"

namespace velkor {

class Label;
class PlayerTagHud;
class SceneObject;
class UIRect;

/// Keeps the racer tags from covering each other and the rest of the HUD. It sits on the layer of the tags:
/// the tags over cars give way to the nearest, the arrows at the bottom edge stand side by side, and a tag
/// that would lie over a text of the HUD, or over a tip of the controls, stays out of sight while it would.
/// As the tags lie under the HUD, a tag over a car also gives way to its plates, which would cut it.
class TagCrowd final : public Component {
public:
    void OnCreate() override;

private:
    struct Placed {
        PlayerTagHud* tag = nullptr;
        Rect area;          ///< world units
        float rank = 0.0f;  ///< the lower, the more it matters
        size_t order = 0;   ///< breaks ties, as a stable sort would, without its buffer
    };

    struct Car {
        const PlayerTagHud* tag = nullptr;
        Rect cover;          ///< world units
        float depth = 0.0f;  ///< m from the camera
        bool own = false;
    };

    void Arrange();
    void FindCars();
    bool IsHiddenByANearerCar(const PlayerTagHud& tag, Rect area) const;
    void MakeRoomForEveryText(const SceneObject& root);
    void CollectTexts(const SceneObject& object);
    void SpreadAlongTheEdge();
    bool IsFree(Rect area, bool overCar) const;

    Subscription _layout;
    std::vector<Rect> _texts;    ///< and the tips of the controls, whose keys are pictures
    std::vector<Rect> _plates;   ///< the shapes that the HUD's panels, rows and buttons stand on
    float _largestPlate = 0.0f;  ///< world units²: larger shapes wash the screen rather than hold a part
    std::vector<Placed> _tags;
    std::vector<Rect> _taken;
    std::vector<Car> _cars;  ///< that stand before the camera
    bool _roomForEveryText = false;
};

}  // namespace velkor
