#pragma once

#include "data/game_data.h"
#include "engine/canvas/text/label.h"
#include "ui/framework/view.h"

namespace velkor {

struct TrackPreviewModel {
    std::string trackName;  ///< a text key
    int totalLaps = 0;
    GameMode gameMode = GameMode::Versus;
};

/// The title card over the camera's flight along the track.
class TrackPreviewView final : public AView<TrackPreviewModel> {
public:
    void Setup(const TrackPreviewModel& model) override;

    Ref<Label> trackName;
    Ref<Label> laps;
    Ref<SceneObject> gameLogo;
};

void BuildTrackPreviewView(TrackPreviewView& view);

}  // namespace velkor
