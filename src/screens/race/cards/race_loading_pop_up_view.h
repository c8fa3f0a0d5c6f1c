/*
 * Declares the loading pop-up, the rows for its racers and the plain models that fill them. The
 * models carry finished strings and sprite names, which the views pass on to their widgets without
 * looking anything up.
 */
#pragma once

#include <vector>

#include "engine/canvas/graphics/picture.h"
#include "engine/canvas/text/label.h"
#include "ui/framework/view.h"

namespace velkor {

/// Images are sprite names.
struct RaceLoadingPlayerModel {
    // Picks the highlighted look: accent background and ink labels.
    bool isPlayer = false;
    std::string carImage;
    std::string carPosition;
    std::string flagImage;
    std::string carCategoryImage;
    std::string playerName;
    std::string carModel;
    std::string carTrophies;
};

struct RaceLoadingPopUpModel {
    std::string trackName;
    std::string lapsNumber;
    std::string trackImage;
    // Drawn dimmed across the whole screen, while trackImage goes on the card.
    std::string trackPreviewImage;
    bool hasAsphalt = false;
    bool hasMud = false;
    bool isInverted = false;
    std::string hint;
    // Shown in this order, one row each; the view does not sort them. An empty list hides the
    // panel.
    std::vector<RaceLoadingPlayerModel> players;
};

/// One racer of the grid.
class RaceLoadingPlayerView final : public UIComponent {
public:
    void Setup(const RaceLoadingPlayerModel& model);

    Ref<Graphic> background;
    Ref<Picture> carImage;
    Ref<Picture> flagImage;
    Ref<Picture> categoryImage;
    Ref<Label> place;
    Ref<Label> name;
    Ref<Label> carModel;
    Ref<Label> trophies;
};

/// Covers the screen while an online race loads: the track, the racers and a hint.
class RaceLoadingPopUpView final : public AView<RaceLoadingPopUpModel> {
public:
    // Setup does not choose among these: it shows the hint the model brings.
    static constexpr std::array HintKeys{"race_loading.hint_brake",      "race_loading.hint_drift",
                                         "race_loading.hint_slipstream", "race_loading.hint_nitro",
                                         "race_loading.hint_spikes",     "race_loading.hint_assists"};

    void Setup(const RaceLoadingPopUpModel& model) override;

    // Parent of the spawned rows; its children are destroyed at each Setup, so keep nothing else
    // in it.
    Ref<UIRect> playersPanel;
    Ref<Label> trackName;
    Ref<Label> laps;
    Ref<Label> hint;
    Ref<Picture> trackImage;
    Ref<Picture> trackPreviewImage;
    Ref<SceneObject> asphaltBadge;
    Ref<SceneObject> mudBadge;
    Ref<SceneObject> invertedBadge;
};

void BuildRaceLoadingPopUpView(RaceLoadingPopUpView& view);

}  // namespace velkor
