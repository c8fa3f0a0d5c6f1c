#pragma once

#include <memory>
#include <string_view>

#include "transport/message_base.h"

/// The ids of the messages between a client and a race server. Match records store them too.
namespace velkor::GameplayMsg {

// From a client.
inline constexpr MessageType ReadyForMatch = 1010;
inline constexpr MessageType RequestJoinMatch = 1025;
inline constexpr MessageType Input = 3000;

// From the server.
inline constexpr MessageType JoinMatchError = 1020;
inline constexpr MessageType PrepareMatch = 4000;
inline constexpr MessageType JoinedMatch = 5000;
inline constexpr MessageType LeftMatch = 5010;
inline constexpr MessageType GameState = 5015;
inline constexpr MessageType StartCountDown = 5020;
inline constexpr MessageType DestroyAbility = 5041;

// Both ways.
inline constexpr MessageType SyncTime = 5025;
inline constexpr MessageType Emoji = 5035;
inline constexpr MessageType UseAbility = 5040;

inline constexpr MessageType All[] = {
    ReadyForMatch, JoinMatchError, RequestJoinMatch, Input, PrepareMatch, JoinedMatch,   LeftMatch,
    GameState,     StartCountDown, SyncTime,         Emoji, UseAbility,   DestroyAbility};

/// A new, empty body for the message. Both throw `WireError` for an unknown id.
std::unique_ptr<IMessageBase> GetMsgInstance(MessageType id);
std::string_view GetMsgName(MessageType id);

}  // namespace velkor::GameplayMsg
