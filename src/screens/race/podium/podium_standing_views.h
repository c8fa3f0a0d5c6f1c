#pragma once

#include "screens/race/podium/podium_model.h"
#include "ui/theme/theme.h"

namespace velkor {

/// The card under one of the podium's cars.
class PlayerPodiumStandingView final : public UIComponent {
public:
    void Setup(const PlayerPodiumStandingViewModel& model);

    Ref<Label> playerName, playerPosition, carName, carPower;
    Ref<Picture> playerPicture, carBrand, carCategory;
    std::vector<Ref<Graphic>> tierColouredGraphics;
};

/// The place of a player who missed the podium.
class PlayerOutOfPodiumView final : public UIComponent {
public:
    void Setup(const PlayerOutOfPodiumViewModel& model);

    Ref<Label> playerName, playerPosition;
    Ref<Picture> playerPicture;
};

/// The first three and, below them, the player's own place.
class RacePodiumStandingView final : public UIComponent {
public:
    void Setup(const RacePodiumStandingViewModel& model);

    Ref<PlayerOutOfPodiumView> outOfPodiumView;
    std::array<Ref<PlayerPodiumStandingView>, 3> players;  ///< the winner first
};

/// One row of the full ranking.
class PodiumRankingItem final : public UIComponent {
public:
    void Setup(const PodiumModel::DriverInfoModel& driver, const ConfigDatabase& database);
    void OnClick() { OnClickEvent(_publicId); }

    Event<UniqueId> OnClickEvent;

    Ref<Label> rank, racerName, totalTime, carName, powerRating;
    Ref<Picture> carThumb, flagThumb, categoryThumb;
    Ref<Graphic> background;

private:
    UniqueId _publicId;
};

void BuildRacePodiumStandingView(RacePodiumStandingView& view);
void BuildPodiumRankingItem(PodiumRankingItem& item);

}  // namespace velkor
