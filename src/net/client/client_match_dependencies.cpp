/*
 * Assembles the parts that make a race online or replayed, starting from the offline defaults of
 * the header's member initialisers. Online picks a network client, wrapped in a recorder if asked;
 * the replay constructor swaps in a client, inputs and clock fed from a record.
 */
#include "net/client/client_match_dependencies.h"

#include "transport/api_factory.h"

namespace velkor {
namespace {

std::shared_ptr<MatchRecorderClient> GetRecorderClient(ConnectionAPI api,
                                                       std::shared_ptr<ICarStateKeeperMap> stateKeeperMap) {
    return std::make_shared<MatchRecorderClient>(ClientApiFactory::CreateClient(api),
                                                 std::move(stateKeeperMap));
}

}  // namespace

ClientMatchDependencyInjection ClientMatchDependencyInjection::Online(bool recordMatch, bool keepStates) {
    ClientMatchDependencyInjection online;
    if (keepStates) online.stateKeeperMap = std::make_shared<LocalCarStateKeeperMap>();
    if (recordMatch) {
        // The state keeper map must be chosen before this line, since the recorder takes its own
        // pointer to it.
        const auto recorder = GetRecorderClient(ConnectionAPI::Kcp, online.stateKeeperMap);
        // One object fills both roles, so the recorder sits on the connection it records. Without
        // recording, matchRecorder stays the null one.
        online.client = recorder;
        online.matchRecorder = recorder;
    } else {
        online.client = ClientApiFactory::CreateClient(ConnectionAPI::Kcp);
    }
    return online;
}

ReplayMatchDependencyInjection::ReplayMatchDependencyInjection(
    std::shared_ptr<const MatchPlaybackClientData> data, bool keepStates) {
    isReplay = true;
    if (keepStates) stateKeeperMap = std::make_shared<LocalCarStateKeeperMap>();
    // Points at the inputs inside the record but shares ownership of the whole record, so nothing
    // is copied and the inputs can't outlive their owner. The data must not be null.
    const std::shared_ptr<const std::vector<UserInput>> inputs(data, &data->inputs);
    inputHandlerFactory = std::make_shared<ReplayCarInputHandlerFactory>(inputs);
    netTimeSampler = std::make_shared<ReplayNetTimeSampler>(inputs);
    // Moved from last, since the lines above still read data.
    client = std::make_shared<MatchPlaybackClient>(std::move(data), stateKeeperMap);
}

}  // namespace velkor
