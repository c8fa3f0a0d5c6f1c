#pragma once

#include <vector>

#include "engine/canvas/controls/button.h"

namespace velkor {

/// A button that tints several graphics in place of its one target.
class MultiGraphicButton final : public Button {
public:
    std::vector<Ref<Graphic>> targetImages;

private:
    void ShowState(ButtonState state, bool instant) override {
        for (const auto& image : targetImages)
            image->FadeTint(colors.Of(state), instant ? 0.0f : colors.fadeSeconds);
    }
};

}  // namespace velkor
