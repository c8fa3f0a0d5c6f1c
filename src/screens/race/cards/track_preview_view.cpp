/*
 * Shows the track's name and its number of laps over the scene, or a tutorial caption and the
 * game's logo. Building binds the labels and the logo, and Setup then picks their texts from the
 * game mode.
 */
#include "screens/race/cards/track_preview_view.h"

#include "foundation/text/localizer.h"
#include "screens/race/hud_kit.h"

namespace velkor {

void TrackPreviewView::Setup(const TrackPreviewModel& model) {
    const bool isTutorial = model.gameMode == GameMode::Tutorial;
    trackName->SetText(LocalizedText(model.trackName));
    // A tutorial shows its own caption in place of the lap count, so totalLaps goes unused there.
    // In other modes it is the argument of the localized text.
    laps->SetText(isTutorial ? LocalizedText("track_preview.tutorial")
                             : LocalizedText("track_preview.laps", model.totalLaps));
    // The logo is built active, so this line has to hide it for the other modes.
    gameLogo->SetActive(isTutorial);
}

void BuildTrackPreviewView(TrackPreviewView& view) {
    using namespace theme;
    OverScene(view,
              hud::Shadowed(Hero().FontSize(200).Showing("VELKOR"))
                  .Named("Logo")
                  .At(Anchor::Center, {0, 200})
                  .Entering({0, 60})
                  .Into(view.gameLogo),
              Column(Gap::Tiny,
                     Plate(Gap::None, Heading().Tint(Colors::Ink).Named("Laps").Into(view.laps))
                         .Padding(Gap::Large, Gap::Tiny)
                         .Tint(Colors::Accent)
                         .AlignSelf(Align::Start)
                         .Entering({-160, 0}, 0.35f),
                     Plate(Gap::None, Hero().Named("TrackName").Into(view.trackName))
                         .Padding(56, Gap::Small)
                         .Entering({-240, 0}, 0.2f))
                  .At(Anchor::BottomLeft, {Gap::Margin, Gap::Margin}));
}

}  // namespace velkor
