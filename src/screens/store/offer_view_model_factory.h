#pragma once

#include <optional>
#include <string>

#include "engine/core/date_time.h"
#include "foundation/unique_id.h"

namespace velkor {

class GameContext;
struct PlayerOffer;

/// What an offer's card, pop-up and summary show. Made once per showing.
struct OfferViewModel {
    UniqueId PackId;  ///< the offer's id, which also names its catalogue entry
    std::string Header;
    std::string SubHeader;
    std::string Price;  ///< as the purchase path formats it
    DateTime ExpiresAt;
};

struct CarOfferViewModel : OfferViewModel {
    std::string SpriteCar;
};

namespace OfferViewModelFactory {
/// None when the catalogue has no car offer of that id.
std::optional<CarOfferViewModel> GetViewModel(const GameContext& gameContext, const PlayerOffer& playerOffer);
}  // namespace OfferViewModelFactory

}  // namespace velkor
