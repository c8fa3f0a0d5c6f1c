#pragma once

#include <string_view>

#include "engine/canvas/graphics/picture.h"
#include "engine/canvas/text/label.h"

namespace velkor {

/// The sprites that pass over a racer's tag; empty for none.
struct TagIcons {
    std::string_view emoji;
    std::string_view ability;
};

/// A label bound to one racer: place, name, flag, and a passing emoji or ability.
class ARaceTag : public UIComponent {
public:
    void UpdateInfo(int rank, std::string_view playerName, bool isOpponent, TagIcons icons);
    void SetFlag(std::string_view sprite) { flag->SetSprite(sprite); }
    virtual void Clear();

    Ref<Label> position;
    Ref<Label> name;
    Ref<Picture> flag;
    Ref<Picture> emoji;
    Ref<Picture> ability;

protected:
    void ShowStanding(int rank, TagIcons icons);
    /// Colours it as the local player's or as an opponent's.
    virtual void ShowSide(bool isOpponent) = 0;
};

}  // namespace velkor
