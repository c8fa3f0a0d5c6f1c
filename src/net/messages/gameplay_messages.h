#pragma once

#include <optional>
#include <string>

#include "car/state/user_input.h"
#include "data/match/match_profile.h"
#include "net/messages/gameplay_msg.h"
#include "net/messages/network_message_list.h"
#include "race/match/race_state.h"
#include "transport/wire_fields.h"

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
struct ConnectionErrorMessage final : WireMessage<ConnectionErrorMessage> {
    int code = 0;         ///< 403 or 404 from the server, or a transport's own code
    std::string message;  ///< for the log

    void Wire(auto& field) {
        field(code);
        field(message);
    }
};

/// A client asks for its seat in a match. The server reads only the two ids.
struct RequestJoinMatchMessage final : WireMessage<RequestJoinMatchMessage> {
    UniqueId matchId;
    UniqueId publicId;
    std::optional<std::string> playerName;
    UniqueId selectedCar;

    void Wire(auto& field) {
        field(matchId);
        field(publicId);
        field(playerName);
        field(selectedCar);
    }
};

/// The join is accepted: the client is to load this track.
struct PrepareMatchMessage final : WireMessage<PrepareMatchMessage> {
    UniqueId trackId;
    float serverTime = 0.0f;  ///< s since the server started

    void Wire(auto& field) {
        field(trackId);
        field(serverTime);
    }
};

/// One racer of the match, and the id by which later messages name its car.
struct JoinedMatchMessage final : WireMessage<JoinedMatchMessage> {
    MatchProfile profile;
    int spawnSlot = 0;
    ClientId clientId = 0;

    void Wire(auto& field) {
        field(profile);
        field(spawnSlot);
        field(clientId);
    }
};

/// A racer's car is taken out of the race.
struct LeftMatchMessage final : WireMessage<LeftMatchMessage> {
    ClientId clientId = 0;

    void Wire(auto& field) { field(clientId); }
};

/// The server's state of the race.
struct GameStateMessage final : WireMessage<GameStateMessage> {
    GameStateMessage() = default;
    explicit GameStateMessage(RaceState state) : raceState(std::move(state)) {}

    RaceState raceState;

    void Wire(auto& field) { field(raceState); }
};

/// The countdown has begun.
struct CountdownMessage final : WireMessage<CountdownMessage> {
    float startTime = 0.0f;  ///< network time at which the race starts

    void Wire(auto& field) { field(startTime); }
};

/// A client sends only the emoji; the server relays it with the sender.
struct EmojiMessage final : WireMessage<EmojiMessage> {
    int emojiId = 0;
    ClientId clientId = 0;

    void Wire(auto& field) {
        field(emojiId);
        field(clientId);
    }
};

/// A client sends only the slot; the server relays a use that it accepts with the rest.
struct UseAbilityMessage final : WireMessage<UseAbilityMessage> {
    int abilityIndex = 0;
    ClientId netId = 0;  ///< names this use
    float netTime = 0.0f;
    ClientId owner = 0;
    Vector3 position;  ///< of the owner's car, on the ground

    void Wire(auto& field) {
        field(abilityIndex);
        field(netId);
        field(netTime);
        field(owner);
        field(position);
    }
};

/// A use of an ability has ended.
struct DestroyAbilityMessage final : WireMessage<DestroyAbilityMessage> {
    ClientId netId = 0;

    void Wire(auto& field) { field(netId); }
};

}  // namespace velkor
