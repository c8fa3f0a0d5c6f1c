/*
 * Builds the finish overlay: a title plate that slides in and, under it, a plate for the place.
 * The place is filled in separately by ShowRaceFinished, so the title can appear before the
 * position is known.
 */
#include "screens/race/cards/race_finished_view.h"

#include <fmt/core.h>

#include "engine/canvas/ui_motions.h"
#include "foundation/text/formatting.h"
#include "ui/theme/theme.h"

namespace velkor {

void RaceFinishedView::ShowRaceFinished(int position) {
    // The suffix is set at 55% of the number's size: position 2 in English gives a large 2 and a
    // small "nd".
    positionLabel->SetText(
        fmt::format("{}<size=55%>{}</size>", position, Utils::GetLocalizedOrdinalSuffix(position)));
    // The text is set first, so the plate fades in over half a second with the right place on it.
    FadeTo(*positionPlate, 1.0f, 0.5f);
}

void BuildRaceFinishedView(RaceFinishedView& view) {
    using namespace theme;
    const Node place = Hero().FontSize(144).UpperCase().Tint(Colors::Ink).Named("FinalPosition");
    OverScene(view, Column(Gap::Tiny,
                           Plate(Gap::Medium, Icon("glyph/sports_score", 72), Title("hud.race_finished"))
                               .Entering({-240, 0}),
                           Plate(Gap::None, Node(place).Into(view.positionLabel))
                               .Padding(64, 0)
                               .Tint(Colors::Action)
                               .AlignSelf(Align::Center)
                               .Opacity()
                               .Into(view.positionPlate))
                        .At(Anchor::Top, {0, -Gap::Margin}));
}

}  // namespace velkor
