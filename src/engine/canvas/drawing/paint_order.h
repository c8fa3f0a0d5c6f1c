#pragma once

#include <span>
#include <vector>

#include "engine/canvas/ui_rect.h"

namespace velkor {

/// The active rectangles below a root, back to front, each with what it inherits from its ancestors.
class PaintOrder {
public:
    struct Entry {
        UIRect* rect = nullptr;
        Affine2 toWorld;
        Rect clip;              ///< pixels
        float clipFade = 0.0f;  ///< pixels inside the clip's left and right edges over which it fades out
        float alpha = 1.0f;
        bool blocksPointer = true;
        int layer = 0;
        size_t treeIndex = 0;
    };

    /// The entries hold until the scene changes.
    std::span<const Entry> Collect(UIRect& root);

private:
    void Visit(UIRect& rect, Entry entry);

    std::vector<Entry> _entries;
};

}  // namespace velkor
