#include "metagame/providers/piggy_bank_provider.h"

namespace velkor {

Task<RequestError> PiggyBankProvider::PurchaseFreeTier() {
    return Handler().Request("metagame.piggybankHandler.purchaseFreeTier", Json::Object());
}

Task<RequestError> PiggyBankProvider::MissOut() {
    return Handler().Request("metagame.piggybankHandler.missOut", Json::Object());
}

}  // namespace velkor
