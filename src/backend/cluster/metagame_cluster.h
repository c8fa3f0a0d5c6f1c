#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/cluster/mirabo_cluster.h"

namespace protos {
class ChargeMatchFeeRequest;
class CreateMatchRequest;
class EndMatchRequest;
}  // namespace protos

namespace velkor {

/// What the race servers report to the backend, on the backend's thread. Each report is answered through
/// `done` once its changes are stored, or have failed to be.
class IRaceReports {
public:
    using Done = std::function<void(bool succeeded)>;

    virtual ~IRaceReports() = default;

    /// A race's racers are all in, so their entry fees are due.
    virtual void ChargeFee(const protos::ChargeMatchFeeRequest& request, Done done) = 0;
    virtual void MatchEnded(const protos::EndMatchRequest& request, Done done) = 0;
};

/// The race servers that can take a match.
class IRaceServers {
public:
    struct RaceServer {
        std::string id;
        std::string hostname;
    };

    virtual ~IRaceServers() = default;

    /// Those known now, in the order they came. On any thread.
    virtual std::vector<RaceServer> RaceServers() const = 0;

    /// Asks that server to run the match, and blocks until it answers or the call fails: never on the thread
    /// that serves the race servers' reports. The port its players connect to, 0 when it does not say;
    /// none when it has refused or failed.
    virtual std::optional<int> CreateMatch(const std::string& serverId,
                                           const protos::CreateMatchRequest& request) = 0;
    /// Whether `CreateMatch` answers without waiting, so that it is called on the backend's own thread.
    virtual bool AnswersAtOnce() const { return false; }
};

/// The backend's place in the cluster: a "metagame" server that answers the race servers' three routes and
/// asks them for matches.
class MetagameCluster final : public IRaceServers {
public:
    /// Runs work on the backend's thread; any thread may call it.
    using Post = std::function<void(std::function<void()>)>;

    MetagameCluster(std::shared_ptr<IClusterServices> services, Post post);
    ~MetagameCluster() override { Leave(); }

    /// Throws when a service cannot be reached. `reports` must outlive the membership.
    void Join(const ClusterSettings& settings, std::string serverId, std::string stack,
              IRaceReports& reports);
    /// Calls in flight are answered with an error.
    void Leave();

    std::vector<RaceServer> RaceServers() const override;
    std::optional<int> CreateMatch(const std::string& serverId,
                                   const protos::CreateMatchRequest& request) override;

private:
    /// Passes a report to the backend's thread, and its answer back.
    MiraboCluster::RemoteMethod OnBackendThread(
        std::function<void(const std::string&, IRaceReports::Done)> report);

    Post _post;
    mutable std::mutex _lock;  ///< guards the list against the discovery thread
    std::vector<RaceServer> _raceServers;
    MiraboCluster _cluster;  ///< last, so that its threads end first
};

}  // namespace velkor
