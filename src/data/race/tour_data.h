#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/economy/rewards.h"
#include "data/injection/configured_asset.h"
#include "data/race/rubber_band.h"
#include "engine/math/color.h"
#include "foundation/text/localizer.h"

namespace velkor {

struct TrackTour {
    UniqueId trackId;
    int laps = 0;

    void Fields(auto& field) {
        field("trackId", trackId);
        field("laps", laps);
    }
};

struct TourConfig {
    static constexpr std::string_view TypeName = "TourConfig";

    int tour = 0;              ///< the tour's index; 0 is the first
    int timeoutInSeconds = 0;  ///< the matchmaking estimate
    std::string type;
    std::vector<RewardData> rewards;  ///< by finishing position
    int serviceFee = 0;               ///< fuel units that a race takes
    int unlockTrophies = 0;
    int totalTrophies = 0;
    int winTrophies = 0;
    int loseTrophies = 0;
    int minTrophiesToEnter = 0;
    int minTrophiesToStay = 0;
    std::vector<int> trophiesPerPlacement;
    RubberBandData rubberBand;
    std::vector<TrackTour> tracks;

    void Fields(auto& field) {
        field("tour", tour);
        field("timeoutInSeconds", timeoutInSeconds);
        field("type", type);
        field("rewards", rewards);
        field("serviceFee", serviceFee);
        field("unlockTrophies", unlockTrophies);
        field("totalTrophies", totalTrophies);
        field("winTrophies", winTrophies);
        field("loseTrophies", loseTrophies);
        field("minTrophiesToEnter", minTrophiesToEnter);
        field("minTrophiesToStay", minTrophiesToStay);
        field("trophiesPerPlacement", trophiesPerPlacement);
        field("rubberBand", rubberBand);
        field("tracks", tracks);
    }
};

/// A stage of the career, gated by trophies, with its own tracks, fee and rewards.
struct TourData : ConfiguredAsset<TourConfig> {
    std::string titleKey;
    std::string icon;        ///< sprite name
    std::string background;  ///< sprite name
    Color leftBgColor;
    Color midBgColor;
    Color rightBgColor;
    Color glowBgColor;
    Color tourMapTrophyBgColor;

    std::string Title() const { return LocalizedText(titleKey); }

    /// Null at either end of the career.
    std::shared_ptr<const TourData> PreviousTour() const { return _previous.lock(); }
    std::shared_ptr<const TourData> NextTour() const { return _next.lock(); }

    void Link(std::weak_ptr<const TourData> previous, std::weak_ptr<const TourData> next) {
        _previous = std::move(previous);
        _next = std::move(next);
    }

    void Fields(auto& field) {
        field("id", id);
        field("titleKey", titleKey);
        field("icon", icon);
        field("background", background);
        field("leftBgColor", leftBgColor);
        field("midBgColor", midBgColor);
        field("rightBgColor", rightBgColor);
        field("glowBgColor", glowBgColor);
        field("tourMapTrophyBgColor", tourMapTrophyBgColor);
    }

private:
    std::weak_ptr<const TourData> _previous;
    std::weak_ptr<const TourData> _next;
};

/// What a finishing position (1 is the winner) pays in a tour.
namespace MatchRewardCalculator {

/// The last entry of the tour's table serves every position beyond it.
int CalculateTrophiesWon(int position, const TourData& tour);

/// Throws std::out_of_range for a position that the tour lists no reward for.
std::optional<Reward> GetReward(int position, const TourData& tour);

}  // namespace MatchRewardCalculator

}  // namespace velkor
