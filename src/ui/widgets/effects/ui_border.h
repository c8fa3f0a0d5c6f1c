#pragma once

#include <memory>

#include "engine/canvas/graphics/graphic.h"

namespace velkor {

struct BorderStyle {
    float cornerRadius = 5.0f;  ///< of the outer edge
    int cornerSegment = 2;      ///< steps of each arc; below 1 the corners are cut straight
    float width = 10.0f;        ///< inwards from the rectangle's edge
    std::shared_ptr<Texture> texture;
    Vector2 tiling = Vector2::One;  ///< x across the band, y along it
};

/// The frame of its rectangle as one strip, clockwise from the lower left, so that a texture can run round
/// it.
class UIBorder final : public Graphic {
public:
    explicit UIBorder(BorderStyle style = {}) : _style(std::move(style)) {}

private:
    void BuildMesh(UIMesh& mesh) override;
    void AddPair(UIMesh& mesh, Vector2 outer, Vector2 inner) const;
    void MapTexture(UIMesh& mesh) const;

    BorderStyle _style;
};

}  // namespace velkor
