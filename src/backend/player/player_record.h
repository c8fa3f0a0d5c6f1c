#pragma once

#include <optional>
#include <string>
#include <vector>

#include "metagame/profile/profile_record.h"

namespace velkor {

/// The store's context of the next billing purchase, as the game last set it.
struct PurchaseContextRecord {
    std::string context;  ///< "Default", "PiggyBank" or "Offer"
    std::string productSku;

    bool operator==(const PurchaseContextRecord&) const = default;

    void Fields(auto& field) {
        field("purchaseContext", context);
        field("productSku", productSku);
    }
};

/// Everything the backend keeps of one player. The profile is the player's record, as the game is sent it;
/// the rest the game never sees. The access token is no part of it: the store keeps only its hash, in the
/// player's row.
struct PlayerRecord {
    ProfileRecord profile;
    DateTime createdAt;  ///< the first launch, from which the offers are scheduled
    std::vector<UniqueId> grantedOffers;
    std::vector<UniqueId> boughtOffers;
    std::optional<PurchaseContextRecord> purchaseContext;
    /// The car that each race in progress was entered with, by match id: results arrive without it.
    OrderedMap<std::string, UniqueId> matchCars;
    /// The tour of each race in progress whose entry fee is still due, by match id: a race outlives a restart
    /// of the backend, and so does its fee.
    OrderedMap<std::string, UniqueId> matchFees;

    bool operator==(const PlayerRecord&) const = default;

    void Fields(auto& field) {
        field("Profile", profile);
        field("CreatedAt", createdAt);
        field("GrantedOffers", grantedOffers);
        field("BoughtOffers", boughtOffers);
        field("PurchaseContext", purchaseContext);
        field("MatchCars", matchCars);
        field("MatchFees", matchFees);
    }
};

}  // namespace velkor
