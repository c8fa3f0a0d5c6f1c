#include "metagame/providers/offer_provider.h"

namespace velkor {

Task<Reply<GetOffersResponse>> OfferProvider::GetOffers() {
    return Handler().RequestOffQueue<GetOffersResponse>("metagame.offerHandler.getOffers", Json::Object());
}

}  // namespace velkor
