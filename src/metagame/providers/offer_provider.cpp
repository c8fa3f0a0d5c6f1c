/*
 * Fetches the offers past the request queue, with an empty body.
 */
#include "metagame/providers/offer_provider.h"

namespace velkor {

Task<Reply<GetOffersResponse>> OfferProvider::GetOffers() const {
    return Handler().RequestOffQueue<GetOffersResponse>(GetOffersRoute, Json::Object());
}

}  // namespace velkor
