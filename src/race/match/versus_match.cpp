/*
 * Finds tracks and tours in the configuration database and turns a chosen pair into the settings
 * of a versus match. `FindTrack` resolves what a user typed, `FirstTourWith` finds a tour for that
 * track, and `VersusMatchConfig` combines both; a failed search throws rather than returning an
 * empty id.
 */
#include "race/match/versus_match.h"

#include "data/config_database.h"

namespace velkor {
namespace {

const TrackTour* EntryOf(const TourData& tour, UniqueId trackId) {
    const auto found = std::ranges::find(tour.config->tracks, trackId, &TrackTour::trackId);
    return found != tour.config->tracks.end() ? &*found : nullptr;
}

}  // namespace

MatchConfig VersusMatchConfig(const ConfigDatabase& database, UniqueId matchId, UniqueId tourId,
                              UniqueId trackId) {
    const TrackTour* entry = EntryOf(*database.Tours()[tourId], trackId);
    if (!entry)
        throw std::out_of_range(fmt::format("the tour {} does not race on the track {}", tourId, trackId));
    // The lap count belongs to the tour's entry for the track, so one track may have different
    // lengths in different tours.
    return {GameMode::Versus, matchId, tourId, trackId, database.GetGameData().Mode(GameMode::Versus).ability,
            entry->laps};
}

UniqueId FirstTourWith(const ConfigDatabase& database, UniqueId trackId) {
    // Follows the chain of tours to its null end, so the earliest wins when several race on the
    // track.
    for (std::shared_ptr<const TourData> tour = database.GetFirstTour(); tour; tour = tour->NextTour()) {
        if (EntryOf(*tour, trackId)) return tour->id;
    }
    throw std::out_of_range(fmt::format("no tour races on the track {}", trackId));
}

UniqueId FindTrack(const ConfigDatabase& database, std::string_view idOrName) {
    std::string names;
    for (const auto& track : database.Tracks()) {
        if (track->sceneName == idOrName || track->id == UniqueId::TryParse(idOrName)) return track->id;
        // Each name brings its own leading space, which is why the message has none after "are".
        names += " " + track->sceneName;
    }
    throw std::out_of_range(fmt::format("there is no track \"{}\"; the tracks are{}", idOrName, names));
}

}  // namespace velkor
