#pragma once

#include <string_view>

#include "data/match/client_id.h"
#include "engine/canvas/graphics/picture.h"
#include "engine/canvas/text/label.h"

namespace velkor {

struct RaceState;

/// One racer's line of a final ranking: place, name, flag and picture, the local player's line lit.
class RankingElement final : public UIComponent {
public:
    void Setup(int pos, std::string_view playerName, bool local, std::string_view flagSprite,
               std::string_view profileImage);

    Ref<Label> position;
    Ref<Label> name;
    Ref<Picture> flag;
    Ref<Picture> profilePicture;
    Ref<Graphic> background;
};

/// The order in which a race ended: a line for each racer, best first, under the local player's place.
class RaceOverPanel final : public UIComponent {
public:
    /// The lines show the places alone; the race's state knows no names.
    void Setup(const RaceState& raceState, ClientId localPlayerClientId);

    Ref<Label> localPlace;
    Ref<UIRect> rows;
};

void BuildRankingElement(RankingElement& row);
void BuildRaceOverPanel(RaceOverPanel& panel);

}  // namespace velkor
