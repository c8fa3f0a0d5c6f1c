/*
 * Sends either outcome over the request queue; the bodies are empty, so the route alone tells
 * which.
 */
#include "metagame/providers/piggy_bank_provider.h"

namespace velkor {

Task<RequestError> PiggyBankProvider::PurchaseFreeTier() {
    return Handler().Request(PurchaseFreeTierRoute, Json::Object());
}

Task<RequestError> PiggyBankProvider::MissOut() {
    return Handler().Request(MissOutRoute, Json::Object());
}

}  // namespace velkor
