#pragma once

#include <optional>
#include <string>

#include "car/state/user_input.h"
#include "net/messages/gameplay_msg.h"
#include "net/messages/network_message_list.h"
#include "race/match/match_profile.h"
#include "race/match/race_state.h"

/// The bodies of the gameplay messages, with their fields in wire order. Stored match records depend on it.
namespace velkor {

/// The body of a message whose id says it all.
struct NullMessage final : IMessageBase {
    void Serialize(INetworkWriter&) const override {}
    void Deserialize(INetworkReader&) override {}
};

/// A car's inputs since the last batch.
using InputMessage = NetworkMessageList<UserInput>;

/// Why a join has failed.
struct ConnectionErrorMessage final : IMessageBase {
    int code = 0;         ///< 403 or 404 from the server, or a transport's own code
    std::string message;  ///< for the log

    void Serialize(INetworkWriter& writer) const override;
    void Deserialize(INetworkReader& reader) override;
};

/// A client asks for its seat in a match. The server reads only the two ids.
struct RequestJoinMatchMessage final : IMessageBase {
    UniqueId matchId;
    UniqueId publicId;
    std::optional<std::string> playerName;
    UniqueId selectedCar;

    void Serialize(INetworkWriter& writer) const override;
    void Deserialize(INetworkReader& reader) override;
};

/// The join is accepted: the client is to load this track.
struct PrepareMatchMessage final : IMessageBase {
    UniqueId trackId;
    float serverTime = 0.0f;  ///< s since the server started

    void Serialize(INetworkWriter& writer) const override;
    void Deserialize(INetworkReader& reader) override;
};

/// One racer of the match, and the id by which later messages name its car.
struct JoinedMatchMessage final : IMessageBase {
    MatchProfile profile;
    int spawnSlot = 0;
    ClientId clientId = 0;

    void Serialize(INetworkWriter& writer) const override;
    void Deserialize(INetworkReader& reader) override;
};

/// A racer's car is taken out of the race.
struct LeftMatchMessage final : IMessageBase {
    ClientId clientId = 0;

    void Serialize(INetworkWriter& writer) const override;
    void Deserialize(INetworkReader& reader) override;
};

/// The server's state of the race.
struct GameStateMessage final : IMessageBase {
    GameStateMessage() = default;
    explicit GameStateMessage(RaceState state) : raceState(std::move(state)) {}

    RaceState raceState;

    void Serialize(INetworkWriter& writer) const override;
    void Deserialize(INetworkReader& reader) override;
};

/// The countdown has begun.
struct CountdownMessage final : IMessageBase {
    float startTime = 0.0f;  ///< network time at which the race starts

    void Serialize(INetworkWriter& writer) const override;
    void Deserialize(INetworkReader& reader) override;
};

/// A client sends only the emoji; the server relays it with the sender.
struct EmojiMessage final : IMessageBase {
    int emojiId = 0;
    ClientId clientId = 0;

    void Serialize(INetworkWriter& writer) const override;
    void Deserialize(INetworkReader& reader) override;
};

/// A client sends only the slot; the server relays a use that it accepts with the rest.
struct UseAbilityMessage final : IMessageBase {
    int abilityIndex = 0;
    ClientId netId = 0;  ///< names this use
    float netTime = 0.0f;
    ClientId owner = 0;
    Vector3 position;  ///< of the owner's car, on the ground

    void Serialize(INetworkWriter& writer) const override;
    void Deserialize(INetworkReader& reader) override;
};

/// A use of an ability has ended.
struct DestroyAbilityMessage final : IMessageBase {
    ClientId netId = 0;

    void Serialize(INetworkWriter& writer) const override;
    void Deserialize(INetworkReader& reader) override;
};

}  // namespace velkor
