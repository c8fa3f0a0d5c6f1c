/*
 * Ties each gameplay message id to its name and to a way of making an empty body for it. Both
 * public lookups search the same constant table, so they accept the same ids and throw for any
 * other. Reading a match record depends on this to pick the decoder for a body.
 */
#include "net/messages/gameplay_msg.h"

#include "net/messages/gameplay_messages.h"
#include "transport/net_time.h"

namespace velkor::GameplayMsg {
namespace {

struct Entry {
    MessageType id;
    std::string_view name;
    std::unique_ptr<IMessageBase> (*make)();
};

// Gives every body type the same signature, so that a plain function pointer fits in the table.
template <class Body>
std::unique_ptr<IMessageBase> Make() {
    return std::make_unique<Body>();
}

constexpr Entry Table[] = {
    {ReadyForMatch, "ReadyForMatch", Make<NullMessage>},
    {JoinMatchError, "JoinMatchError", Make<ConnectionErrorMessage>},
    {RequestJoinMatch, "RequestJoinMatch", Make<RequestJoinMatchMessage>},
    {Input, "Input", Make<InputMessage>},
    {PrepareMatch, "PrepareMatch", Make<PrepareMatchMessage>},
    {JoinedMatch, "JoinedMatch", Make<JoinedMatchMessage>},
    {LeftMatch, "LeftMatch", Make<LeftMatchMessage>},
    {GameState, "GameState", Make<GameStateMessage>},
    {StartCountDown, "StartCountDown", Make<CountdownMessage>},
    {SyncTime, "SyncTime", Make<SyncTimeMessage>},
    {Emoji, "Emoji", Make<EmojiMessage>},
    {UseAbility, "UseAbility", Make<UseAbilityMessage>},
    {DestroyAbility, "DestroyAbility", Make<DestroyAbilityMessage>},
};
// Only the counts are compared: an id added to `All` without a row here stops the build.
static_assert(std::size(Table) == std::size(All));

const Entry& Find(MessageType id) {
    for (const Entry& entry : Table) {
        if (entry.id == id) return entry;
    }
    throw WireError(fmt::format("Unknown gameplay message {}", id));
}

}  // namespace

std::unique_ptr<IMessageBase> GetMsgInstance(MessageType id) {
    return Find(id).make();
}

std::string_view GetMsgName(MessageType id) {
    return Find(id).name;
}

}  // namespace velkor::GameplayMsg
