// A seated racer sends anything at all in the middle of a race. Every car must stay somewhere on the map, and
// the honest racer of another match must notice nothing.

#include <cstdlib>

#include <fuzzer/FuzzedDataProvider.h>

#include "server/simulation/simulated_venue.h"
#include "tests/engine/core/log_capture.h"
#include "tests/net/messages/sample_messages.h"
#include "transport/api_factory.h"

namespace velkor {
namespace {

void Require(bool condition) {
    if (!condition) std::abort();
}

/// Two running matches. They take long to start, so they serve many inputs.
class Arena {
public:
    Arena() {
        SeatRogue();
        _honest.Client().OnDisconnectedHandler.Connect([] { std::abort(); });
        Require(_venue.RunUntil([&] { return State(_peaceful).raceTime > 1.0f; }));
    }

    bool IsSpent() { return State(_peaceful).raceTime > 30.0f; }

    void Attack(MessageType type, Bytes bytes) {
        if (!_rogue->IsConnected()) SeatRogue();
        EncodedBody body;
        body.bytes = std::move(bytes);
        _rogue->Send(type, body);
        _venue.Step();
        for (const MatchSetupInfo* match : {&_attacked, &_peaceful}) {
            Require(State(*match).currentState == RaceState::State::InRace);
            for (const auto& [id, car] : State(*match).carStates)
                Require(Distance(car->state->position, Vector3::Zero) < 10'000.0f);
        }
    }

    std::uint32_t NextTick() { return State(_attacked).carStates.begin()->second->state->tick + 1; }

private:
    /// Again after each unreadable message, which costs the rogue its connection.
    void SeatRogue() {
        _rogue->Connect(_attacked.serverAddress, _attacked.port, [] {}, [](int) {});
        Require(_venue.RunUntil([&] { return _rogue->IsConnected(); }));
        RequestJoinMatchMessage join;
        join.matchId = _attacked.matchId;
        join.publicId = _attacked.matchProfiles[0].publicId;
        _rogue->Send(GameplayMsg::RequestJoinMatch, join);
        _rogue->Send(GameplayMsg::ReadyForMatch, NullMessage());
    }

    RaceState& State(const MatchSetupInfo& match) {
        return _venue.Server().ActiveMatches().at(match.matchId)->Controller().CurrentState();
    }

    World _world;
    SimulatedVenue _venue{_world};
    MatchSetupInfo _attacked = _venue.CreateMatch(1, 2);
    MatchSetupInfo _peaceful = _venue.CreateMatch(1, 2);
    HeadlessRacer& _honest = _venue.Join(_peaceful, 0);
    std::shared_ptr<IClient> _rogue = ClientApiFactory::CreateClient(ConnectionAPI::Kcp);
};

}  // namespace
}  // namespace velkor

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    using namespace velkor;
    const LogCapture quiet;
    // Never destroyed at exit, when the thread's current world is no more.
    static auto& arena = *new std::optional<Arena>;
    if (!arena || arena->IsSpent()) arena.emplace();

    FuzzedDataProvider input(data, size);
    const bool isInput = input.ConsumeBool();
    const MessageType type =
        isInput ? GameplayMsg::Input
                : GameplayMsg::All[input.ConsumeIntegralInRange<size_t>(0, std::size(GameplayMsg::All) - 1)];
    const std::vector<UserInput> honestInput{{.tick = arena->NextTick()}};
    Bytes bytes = isInput ? BytesOf(InputMessage(honestInput)) : BytesOf(*SampleBody(type));
    while (input.remaining_bytes() > 0 && !bytes.empty())
        bytes[input.ConsumeIntegralInRange<size_t>(0, bytes.size() - 1)] =
            input.ConsumeIntegral<std::uint8_t>();
    arena->Attack(type, std::move(bytes));
    return 0;
}
