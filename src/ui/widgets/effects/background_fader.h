#pragma once

#include <string>

#include "engine/animation/tween.h"
#include "engine/canvas/graphics/picture.h"

namespace velkor {

/// A background that cross-fades to each new picture.
class BackgroundFader final : public UIComponent {
public:
    /// The first picture, and any that comes while it is hidden, shows at once.
    void SetupImage(const std::string& sprite, bool lerp);

    Ref<Picture> imageBackground;
    Ref<Picture> incoming;  ///< lies over the background while it fades in

private:
    void Show(const std::string& sprite);

    Tween _fade;
};

void BuildBackgroundFader(BackgroundFader& fader);

}  // namespace velkor
