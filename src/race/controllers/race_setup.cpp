/*
 * Gathers from the config database what a race controller needs, and leaves the loading callbacks,
 * the health reporter and the draws' seed for the caller to fill in.
 */
#include "race/controllers/race_setup.h"

#include "car/physics/layer_assigner.h"
#include "data/config_database.h"

namespace velkor {

RaceSetup RaceSetup::For(const ConfigDatabase& database, std::shared_ptr<const TrackData> track,
                         const MatchConfig& matchConfig, RaceRole role) {
    // Offline the match's tourId is not read. In the other roles it indexes the tours directly, so
    // it must be one that exists.
    const auto tour =
        role == RaceRole::Offline ? database.GetFirstTour() : database.Tours()[matchConfig.tourId];
    RubberBand rubberBand = database.GetRubberBand();
    rubberBand.SetData(tour->config->rubberBand);

    std::vector<std::shared_ptr<const PhysicsModifierData>> surfaces;
    for (const PhysicsModifierData& surface : database.Surfaces()) {
        // The order is kept, because a surface's id is its index in this list.
        surfaces.push_back(std::make_shared<PhysicsModifierData>(surface));
    }
    return {.track = std::move(track),
            .surfaces = std::move(surfaces),
            .matchConfig = matchConfig,
            .rubberBand = std::move(rubberBand),
            .role = role,
            .layerAssigner = std::make_shared<ClientLayerAssigner>(),
            .slipStreamingConfig = database.GetGameData().Mode(matchConfig.gameMode).slipStreaming};
}

}  // namespace velkor
