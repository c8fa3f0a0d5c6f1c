#pragma once

#include <vector>

namespace velkor {

/// The clips of the crowd's sheet, by index.
enum class AudienceAnimationType {
    None = -1,
    Idle,
    Idle2,
    ClappingSit,
    ClappingStand,
    Leaning,
    Watching,
    Walking,
    WalkingPhone
};

/// The table of contents of a texture that holds a mesh's vertex positions, a row for each frame.
struct AnimationSheet {
    struct TextureAnimationClip {
        double start = 0.0;       ///< share of the sheet that lies before it
        double duration = 1.0;    ///< s
        double resolution = 1.0;  ///< frames
    };

    int vertexCount = 0;
    double frameCount = 0.0;
    std::vector<TextureAnimationClip> animations;
};

}  // namespace velkor
