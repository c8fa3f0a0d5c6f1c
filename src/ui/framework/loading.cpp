/*
 * Builds the loading panel, a backdrop under a spinner and a title. Only the inner area is hidden
 * and kept as `panel`, so `Present` and `Dismiss` leave the outer one alone.
 */
#include "ui/framework/loading.h"

#include "engine/canvas/canvas.h"
#include "engine/scene/world.h"
#include "ui/theme/theme.h"

namespace velkor {

Loading& Loading::Create() {
    return theme::Spawn(Service<Canvas>().Root(), BuildLoading);
}

void BuildLoading(Loading& loading) {
    using namespace theme;
    Node message = Column(Gap::Large, Spinner(), Title("general.loading")).Centered().At(Anchor::Center);
    Compose(loading, Area(Area(Backdrop(), message).Fill().Hidden().Into(loading.panel))
                         .Fill()
                         .OnLayer(SortLayer::Loading));
}

}  // namespace velkor
