/*
 * Changes a background by fading a second picture in over it, then handing the sprite down to the
 * lower layer and emptying the upper one.
 */
#include "ui/widgets/effects/background_fader.h"

#include "engine/canvas/ui_motions.h"
#include "ui/theme/theme.h"

namespace velkor {
namespace {

constexpr float FadeSeconds = 0.25f;

}  // namespace

void BackgroundFader::SetupImage(const std::string& sprite, bool lerp) {
    // A fade still under way is ended before the next one reuses the same upper layer.
    _fade.Complete();
    if (!lerp || !IsLive() || imageBackground->SpriteName().empty()) return Show(sprite);
    incoming->SetSprite(sprite);
    incoming->SetAlpha(0.0f);
    // The sprite is captured by value, since the caller's string may be gone when the fade ends.
    _fade = FadeTo(*incoming, 1.0f, FadeSeconds).SetEase(Ease::Linear).OnComplete([this, sprite] {
        Show(sprite);
    });
}

void BackgroundFader::Show(const std::string& sprite) {
    imageBackground->SetSprite(sprite);
    incoming->SetSprite({});
}

void BuildBackgroundFader(BackgroundFader& fader) {
    using namespace theme;
    const auto layer = [](Ref<Picture>& picture) {
        return Node("Picture").With<Picture>(std::string(), Picture::Mode::Cover).Fill().Into(picture);
    };
    Compose(fader, Area(layer(fader.imageBackground), layer(fader.incoming)));
}

}  // namespace velkor
