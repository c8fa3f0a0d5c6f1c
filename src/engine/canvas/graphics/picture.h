#pragma once

#include <string>
#include <string_view>

#include "engine/canvas/graphics/graphic.h"

namespace velkor {

class Sprite;

/// Shows a sprite, named as `Sprites` finds it. With an empty or unknown name it shows nothing.
class Picture : public Graphic {
public:
    enum class Mode {
        Fit,    ///< all of it, in its own proportions
        Cover,  ///< in its own proportions, cropped to fill the rectangle
        Stretch,
        Sliced,  ///< its border keeps its size, the middle stretches
        Tiled,   ///< repeated at its own size from the top left
    };

    explicit Picture(std::string sprite = {}, Mode mode = Mode::Fit)
        : _sprite(std::move(sprite)), _mode(mode) {}

    const std::string& SpriteName() const { return _sprite; }
    void SetSprite(std::string_view name);
    void SetMode(Mode mode) { Change(_mode, mode); }
    /// Cuts a picture that is neither sliced nor tiled to a rounded or leaning box.
    void SetOutline(BoxStyle outline) { Change(_outline, outline); }

    float Measure(UIAxis axis) override;

protected:
    void BuildMesh(UIMesh& mesh) override;

private:
    void AddCut(UIMesh& mesh, const Sprite& sprite, Rect placed, Rect visible) const;
    void AddSliced(UIMesh& mesh, const Sprite& sprite, Rect box) const;
    void AddTiled(UIMesh& mesh, const Sprite& sprite, Rect box) const;

    std::string _sprite;
    Mode _mode;
    BoxStyle _outline;
};

}  // namespace velkor
