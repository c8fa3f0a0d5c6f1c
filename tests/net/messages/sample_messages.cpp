/*
 * Builds the filled message bodies that the layout tests compare with hex text. SampleBody asks
 * GameplayMsg for an empty body by id, finds its concrete type by trying a list of casts, and lets
 * the matching Fill overload set the fields. The values are part of the expected layouts, so the
 * two must change together.
 */
#include "tests/net/messages/sample_messages.h"

#include "net/messages/gameplay_messages.h"

namespace velkor {
namespace {

/// Sixteen times the same byte.
UniqueId Id(std::uint8_t byte) {
    UniqueId::Bytes bytes;
    bytes.fill(byte);
    return UniqueId(bytes);
}

void Fill(ConnectionErrorMessage& body) {
    body.code = 403;
    body.message = "No";
}

void Fill(RequestJoinMatchMessage& body) {
    // Sixteen different bytes, since an id made of one repeated byte could not reveal a changed
    // byte order.
    body.matchId = UniqueId("00112233-4455-6677-8899-aabbccddeeff");
    body.publicId = Id(0xa1);
}

void Fill(InputMessage& body) {
    body = InputMessage(std::array{UserInput{.tick = 7}}, 2.0f);
}

void Fill(PrepareMatchMessage& body) {
    body.trackId = Id(0xa1);
    body.serverTime = 1.0f;
}

void Fill(JoinedMatchMessage& body) {
    // The master part carries the car's level, and the reader checks the number of abilities
    // against it. Level 0 goes with the single ability in the deck below.
    const MatchProfile::CarPart car{Id(0xa4),
                                    {{CarPartIdentifier::brake, 9}, {CarPartIdentifier::master, 0}}};
    // The flag isBot is set although the layout has no place for it, so writing it by mistake
    // would show up as extra bytes.
    body.profile = {.clientId = 11,
                    .publicId = Id(0xa1),
                    .playerName = "Al",
                    .selectedDeck = {car, std::array{Id(0xa5)}, Id(0xa6), Id(0xa7), Id(0xa8), 6},
                    .flagId = Id(0xa2),
                    .profileImageId = Id(0xa3),
                    .trophies = 5,
                    .bestLap = 2.0f,
                    .isBot = true};
    body.spawnSlot = 3;
    // Differs from the 11 in the profile, so that mixing up the two ids changes the bytes.
    body.clientId = 12;
}

void Fill(GameStateMessage& body) {
    RaceState& state = body.raceState;
    state.currentState = RaceState::State::Finished;
    state.raceTime = 1.0f;
    // The key has to equal the id inside the state, here the fifth value, because only that one is
    // written.
    state.carStates[11] = std::make_shared<RaceCarState>(
        RaceCarState{-1, 2, 2.0f, 4.0f, 11, 8.0f, true, 3, 0.5f, {16.0f}, {Id(0xa1)}});
    state.raceEndLapTimes = RaceState::LapTimes{{11, {32.0f}}};
    state.raceEndTopSpeeds = RaceState::TopSpeeds{{11, 64.0f}};
    // Needs more than 32 bits, so a value cut to 32 bits on the way would be noticed.
    state.raceEndUtcMilliseconds = 1'900'000'000'123;
}

void Fill(LeftMatchMessage& body) {
    body.clientId = 11;
}

void Fill(CountdownMessage& body) {
    body.startTime = 1.0f;
}

void Fill(EmojiMessage& body) {
    body.emojiId = 2;
    body.clientId = 11;
}

void Fill(UseAbilityMessage& body) {
    body.abilityIndex = 2;
    body.netId = 20;
    body.netTime = 1.0f;
    body.owner = 11;
    body.position = {2.0f, 4.0f, 8.0f};
}

void Fill(DestroyAbilityMessage& body) {
    body.netId = 20;
}

template <class... Bodies>
void FillAnyOf(IMessageBase& body) {
    ((dynamic_cast<Bodies*>(&body) ? Fill(static_cast<Bodies&>(body)) : void()), ...);
}

}  // namespace

std::unique_ptr<IMessageBase> SampleBody(MessageType id) {
    auto body = GameplayMsg::GetMsgInstance(id);
    FillAnyOf<ConnectionErrorMessage, RequestJoinMatchMessage, InputMessage, PrepareMatchMessage,
              JoinedMatchMessage, GameStateMessage, LeftMatchMessage, CountdownMessage, EmojiMessage,
              UseAbilityMessage, DestroyAbilityMessage>(*body);
    return body;
}

Bytes BytesOf(const IMessageBase& body) {
    KcpNetworkWriterWrapper writer;
    body.Serialize(writer);
    return writer.ToArray();
}

}  // namespace velkor
