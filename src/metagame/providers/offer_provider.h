/*
 * Declares the one request for offers. It is const because it reads without changing the player's
 * record, so screens may call it.
 */
#pragma once

#include <string>

#include "metagame/providers/provider.h"
#include "metagame/replies/small_responses.h"

namespace velkor {

/// Fetches the player's offers.
class OfferProvider : public AProvider {
public:
    using AProvider::AProvider;

    Task<Reply<GetOffersResponse>> GetOffers() const;

private:
    static constexpr const char* GetOffersRoute = "metagame.offerHandler.getOffers";
};

}  // namespace velkor
