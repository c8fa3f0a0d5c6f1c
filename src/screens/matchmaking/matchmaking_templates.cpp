/*
 * Fills the matchmaking view with sample data from the built-in database, once while searching and
 * once with a race found. The found sample goes through the searching one first, because the view
 * takes its roller's tracks in Setup and only then can stop on one of them.
 */
#include "data/config_database.h"
#include "data/progression/profile_badges.h"
#include "data/race/track_data.h"
#include "foundation/text/localizer.h"
#include "screens/matchmaking/matchmaking_view.h"
#include "screens/view_templates.h"

namespace velkor {
namespace {

std::shared_ptr<const ConfigDatabase> Catalogue() {
    // Built on the first call and kept for the rest of the run, so that references into it stay
    // valid.
    static const auto database = ConfigDatabase::BuiltIn();
    return database;
}

/// The first tour, as a player with a few trophies sees it.
MatchmakingViewModel Searching() {
    const ConfigDatabase& database = *Catalogue();
    const auto tour = database.GetFirstTour();
    const auto car = database.Cars()[0];
    MatchmakingViewModel model{.estimatedTime = LocalizedText("matchmaking.estimated_time", "9.4"),
                               .playerName = "Maximiliana_Wolkenstein",
                               .playerImage = database.ProfileImages()[0]->sprite};
    // The text and the bar are set separately and must agree: 42 of 100 is 0.42.
    model.tourInfo = {.display = true,
                      .trophiesText = "42/100",
                      .tourIcon = tour->icon,
                      .tourTitle = tour->Title(),
                      .displayProgressBar = true,
                      .barProgress = 0.42f};
    model.carMaker = {.carName = car->Title(),
                      .carLevel = 2,
                      .carOwned = true,
                      .carPower = 412,
                      .carBrand = car->maker.icon,
                      .carCategoryIcon = database.GetCarCategory().GetCategoryIcon(car->config->category),
                      .tierColor = database.ColorPerTier().GetColorForTier(car->config->tier)};
    for (const TrackTour& entry : tour->config->tracks)
        model.trackRoller.push_back(TrackThumbViewModel::Of(*database.Tracks()[entry.trackId]));
    return model;
}

void ShowSearching(MatchmakingView& view) {
    view.Setup(Searching());
}

void ShowFound(MatchmakingView& view) {
    const ConfigDatabase& database = *Catalogue();
    const MatchmakingViewModel model = Searching();
    view.Setup(model);
    MatchmakingViewModel_Found found;
    int index = 0;
    for (const char* name : {"Mira", "Okoro", "Lind", "Sato", "Reyes", "Dubois", "Nakamura_Kenjiro"}) {
        // The index goes up within this line, so the car uses the old value and the rest the new:
        // the first rival gets car 0, the text 47 and flag 1, the seventh the text 89 and flag 7.
        // The cars wrap round but the flags do not, so the database needs at least eight flags.
        const auto car = database.Cars()[static_cast<size_t>(index++) % database.Cars().Count()];
        found.opponents.push_back({name, std::to_string(40 + 7 * index),
                                   database.Flags()[static_cast<size_t>(index)]->sprite, car->icon,
                                   database.GetCarCategory().GetCategoryIcon(car->config->category)});
    }
    // Taken from the roller's own list, so that the view finds it there by name. The tour must
    // have at least one track.
    const TrackThumbViewModel chosen = model.trackRoller.back();
    MatchmakingRewardsViewModel rewards;
    for (const auto& [position, reward] : {std::pair{"1st", "+12"}, {"2nd", "+8"}, {"3rd", "+4"}})
        rewards.rewards.push_back({position, reward});
    view.SetFoundState(found, {model.trackRoller, chosen}, {chosen, rewards});
}

}  // namespace

// Both rows build the same view, so the second carries a name of its own.
TemplateTable MatchmakingTemplates() {
    return {TemplateRow(BuildMatchmakingView, ShowSearching),
            TemplateRow(BuildMatchmakingView, ShowFound, "MatchmakingViewFound")};
}

}  // namespace velkor
