/*
 * Turns the state of a finished race into a ranking on screen. The panel sorts the cars by rank,
 * spawns a row for each and writes the local player's own place above them. Rows and panel are
 * built first, which binds their widgets, and filled by Setup afterwards.
 */
#include "screens/race/cards/race_over_panel.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "foundation/text/formatting.h"
#include "race/match/race_state.h"
#include "ui/theme/theme.h"

namespace velkor {
namespace {

using namespace theme;

constexpr Color ColorLocalPlayer = Colors::Accent;
constexpr Color ColorOtherPlayers = Colors::Glass;

/// Unranked cars, which have not started, come after the ranked ones.
int RankOrder(const RaceCarState& car) {
    // A rank of 0 or less becomes the largest int, so ranks 2, 0, 1 sort as 1, 2, 0.
    return car.rank > 0 ? car.rank : std::numeric_limits<int>::max();
}

}  // namespace

void RankingElement::Setup(int pos, std::string_view playerName, bool local, std::string_view flagSprite,
                           std::string_view profileImage) {
    position->SetText(Utils::ToOrdinal(pos));
    name->SetLiteralText(std::string(playerName));
    flag->SetSprite(flagSprite);
    profilePicture->SetSprite(profileImage);
    background->SetColor(local ? ColorLocalPlayer : ColorOtherPlayers);
    position->SetColor(local ? Colors::Ink : Colors::Text);
    name->SetColor(local ? Colors::Ink : Colors::Text);
}

void RaceOverPanel::Setup(const RaceState& raceState, ClientId localPlayerClientId) {
    std::vector<const RaceCarState*> cars;
    // The pointers are borrowed from raceState and used within this call alone.
    for (const auto& [id, car] : raceState.carStates) cars.push_back(car.get());
    // Unranked cars share one key; the stable sort keeps them in the order of carStates.
    std::ranges::stable_sort(cars, {}, [](const RaceCarState* car) { return RankOrder(*car); });

    rows->DestroyChildren();
    // Lines are numbered by their position in the sorted list, not by rank: with ranks 1, 2 and 0,
    // the last car's line gets 3.
    for (int place = 0; const RaceCarState* car : cars) {
        Spawn(*rows, BuildRankingElement).Setup(++place, {}, car->clientId == localPlayerClientId, {}, {});
    }
    const RaceCarState* local = raceState.FindCar(localPlayerClientId);
    // Blank when the local player has no car in this race or no rank yet, so the heading can be
    // empty while the player's line below still has a number.
    localPlace->SetText(local && local->rank > 0 ? Utils::ToOrdinal(local->rank) : std::string());
}

void BuildRankingElement(RankingElement& row) {
    Compose(row, Plate(Gap::Small, Digits(TextSize::Body).Width(64).Into(row.position),
                       Icon({}, 40).Into(row.profilePicture), CountryFlag(40).Into(row.flag),
                       PlayerName().Grow().Into(row.name))
                     .Padding(Gap::Medium, 0)
                     .Height(56)
                     .Into(row.background));
}

void BuildRaceOverPanel(RaceOverPanel& panel) {
    Compose(panel, Panel(Gap::Medium, Title("hud.race_finished"),
                         Digits(TextSize::Title).Into(panel.localPlace), Column(Gap::Tiny).Into(panel.rows))
                       .Padding(Gap::Large, Gap::Medium)
                       .Tint(Colors::Glass));
}

}  // namespace velkor
