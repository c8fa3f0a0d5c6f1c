#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/economy/rewards.h"
#include "foundation/unique_id.h"

namespace velkor {

/// Why the economy refused a player's action. A refused action has changed nothing.
struct ActionRefusal {
    enum class Kind {
        Unknown,     ///< it names nothing that the catalogue holds
        NotAllowed,  ///< the player may not do it now: not owned, sold out, already done
        CannotPay,   ///< the wallet is short of the price
    };

    Kind kind = Kind::NotAllowed;
    std::string why;  ///< for a log or an error frame; never shown to the player
};

/// What a player's action did: the rewards that it granted, or why it was refused.
struct ActionOutcome {
    std::optional<ActionRefusal> refusal;
    std::vector<Reward> granted;
    /// The offer that the action bought, however it was paid for: one bought is never given again.
    std::optional<UniqueId> offerBought;

    bool Done() const { return !refusal; }
    bool RefusedAs(ActionRefusal::Kind kind) const { return refusal && refusal->kind == kind; }

    static ActionOutcome Refused(ActionRefusal::Kind kind, std::string why) {
        return {ActionRefusal{kind, std::move(why)}, {}};
    }
    static ActionOutcome NotAllowed(std::string why) {
        return Refused(ActionRefusal::Kind::NotAllowed, std::move(why));
    }
    static ActionOutcome CannotPay(std::string why) {
        return Refused(ActionRefusal::Kind::CannotPay, std::move(why));
    }
    static ActionOutcome Unknown(std::string why) {
        return Refused(ActionRefusal::Kind::Unknown, std::move(why));
    }
};

}  // namespace velkor
