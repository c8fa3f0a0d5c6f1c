/*
 * Builds the name sign that the start-up screens share, and the splash page that shows nothing
 * else, together with the factory call that makes its controller.
 */
#include "screens/startup/splash.h"

#include "screens/game/view_controller_factory.h"
#include "ui/theme/theme.h"

namespace velkor {

theme::Node Wordmark() {
    using namespace theme;
    const auto stripe = [](Color color, float weight) {
        // No width is given: the weights share out the row, so the stripes stand at 6 : 2 : 1.
        return Block(color).Leaning().Height(24.0f).Grow(weight);
    };
    return Column(Gap::None, Hero().Showing("Velkor").FontSize(2.0f * TextSize::Hero),
                  Row(Gap::Tiny, stripe(Colors::Accent, 6.0f), stripe(Colors::Action, 2.0f),
                      stripe(Colors::Text, 1.0f)));
}

void BuildSplashView(SplashView& view) {
    theme::Page(view, Wordmark().At(Anchor::Center));
}

auto ViewControllerFactory::CreateSplash() const -> Made<SplashController> {
    return std::make_shared<SplashController>(_uiContext);
}

}  // namespace velkor
