/*
 * Turns a tour's configuration into the rows that tour pop-ups list, with names, counts and
 * ordinals already made into text. Both functions walk the tour's config in order and look up the
 * ids it names, such as those of tracks, chests and currencies, in the game's config database.
 * They keep no state, so a call builds its rows afresh.
 */
#include "progression/tour_map/tour_models.h"

#include "data/config_database.h"
#include "data/economy/currency_data.h"
#include "data/economy/gacha_data.h"
#include "data/race/track_data.h"
#include "foundation/text/formatting.h"
#include "foundation/text/localizer.h"
#include "screens/game/game_context.h"

namespace velkor {

std::vector<TourDetailsTrackModel> TourTrackModels(const GameContext& game, const TourData& tour) {
    std::vector<TourDetailsTrackModel> tracks;
    for (const TrackTour& entry : tour.config->tracks) {
        const TrackData& track = *game.configDatabase->Tracks()[entry.trackId];
        tracks.push_back({.trackName = LocalizedText(track.trackTitle),
                          .numberOfLaps = std::to_string(entry.laps),
                          .trackPreviewImage = track.background,
                          .hasAsphalt = track.hasAsphalt,
                          .hasMud = track.hasMud,
                          .isInverted = track.isInverted});
    }
    return tracks;
}

std::vector<TourDetailsRewardModel> TourRewardModels(const GameContext& game, const TourData& tour,
                                                     size_t rows) {
    const ConfigDatabase& database = *game.configDatabase;
    const auto& rewards = tour.config->rewards;
    const auto& trophies = tour.config->trophiesPerPlacement;
    std::vector<TourDetailsRewardModel> models;
    // The smallest of the three limits ends the list. With 5 rewards, 3 trophy entries and the
    // default `rows`, places 1 to 3 get a row.
    for (size_t i = 0; i < rows && i < rewards.size() && i < trophies.size(); ++i) {
        const RewardData& reward = rewards[i];
        TourDetailsRewardModel& row = models.emplace_back();
        // A chest takes two lookups: the reward's id finds the chest, and the chest's type finds
        // the gacha that holds the icon and title.
        if (reward.type == RewardType::Chest) {
            const auto& chest = database.GetGachaRewards().at(reward.id);
            const GachaData& gacha = *database.Gachas().at(chest.type);
            row.rewardSprite = gacha.icon;
            // The config's tour number is one below the numeral in the title, so 2 reads as III.
            row.rewardName = LocalizedText(gacha.titleKey, Utils::GetRomanNumeral(tour.config->tour + 1));
        } else if (reward.type != RewardType::NoPrize) {
            // An unknown currency, like a reward of type `NoPrize`, leaves the sprite and name
            // unset. The row still stands, so that index and place stay in step.
            if (const auto currency = database.Currencies().Get(reward.id)) {
                row.rewardSprite = currency->icon;
                row.rewardName = currency->Title(reward.amount);
            }
        }
        const int place = static_cast<int>(i) + 1;
        const int won = trophies[i];
        row.index = static_cast<int>(i);
        row.position = Utils::ToOrdinal(place);
        row.positionSuffix = Utils::GetLocalizedOrdinalSuffix(place);
        // Only the plus sign has to be added, as `std::to_string` writes the minus itself: 12
        // gives "+12", 0 gives "+0" and -5 gives "-5".
        row.earnedTrophies = won >= 0 ? fmt::format("+{}", won) : std::to_string(won);
        row.tintTrophies = won < 0;
        row.rewardType = reward.type;
        row.rewardAmount = Utils::FormatNumber(reward.amount);
    }
    return models;
}

}  // namespace velkor
