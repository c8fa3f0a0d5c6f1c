/*
 * Shows a blinking icon beside a fixed text and catches the pointer meanwhile. Setup picks the
 * sprite and starts an endless tween on the icon's alpha.
 */
#include "screens/popups/wait_pop_up.h"

#include "screens/game/view_controller_factory.h"
#include "ui/theme/theme.h"

namespace velkor {
namespace {

constexpr std::array IconSprites{"glyph/wifi_off"};
constexpr float FaintestAlpha = 0.2f;

}  // namespace

void WaitPopUpView::Setup(const WaitPopUpModel& model) {
    // The enum value is the index, so the two lists must keep the same order; at() throws for a
    // value without a sprite.
    icon->SetSprite(IconSprites.at(static_cast<size_t>(model.iconIndex)));
    // Without this a second Setup would leave two tweens driving one alpha.
    _blinking.Kill();
    // At a frequency of 2 a fade takes 0.5 seconds, and the way back as long again.
    _blinking = Tween::Over(*this, 1.0f / model.blinkFrequency, [this](float t) {
                    group->SetAlpha(Lerp(1.0f, FaintestAlpha, t));
                }).SetLoops(Tween::Forever, LoopType::Yoyo);
}

void BuildWaitPopUpView(WaitPopUpView& view) {
    using namespace theme;
    FullScreen(view, SortLayer::PopUp, Area().CatchesPointer(),
               // Only the icon blinks: the word stays whole and white on its plate, whatever lies behind.
               {Plate(Gap::Medium, Icon({}, 72).Opacity().Into(view.icon).Into(view.group),
                      Heading("error.reconnecting"))
                    .At(Anchor::Center, {0, 180})});
}

auto ViewControllerFactory::CreateWaitPopUp(const WaitPopUpModel& model) const -> Made<WaitPopUpController> {
    return std::make_shared<WaitPopUpController>(_uiContext, model);
}

}  // namespace velkor
