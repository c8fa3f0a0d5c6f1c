/*
 * Lists this server in etcd under a lease and reports the servers found there. The constructor
 * registers first and then starts two threads: one keeps the lease alive, the other watches the
 * key range and passes fresh listings to the observer. Both use the same set of channels, and a
 * failed request moves them on to the next endpoint. Destruction stops the threads before it
 * revokes the lease.
 */
#include <atomic>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/pause.h"
#include "engine/core/text.h"
#include "engine/io/json_mapping.h"
#include "etcd.grpc.pb.h"
#include "platform/cluster/services/network_services.h"

namespace velkor::cluster {
namespace {

using namespace std::chrono_literals;
namespace etcd = etcdserverpb;

constexpr auto RequestTimeOut = 2s;
constexpr auto RetryPause = 500ms;

/// The server's entry hangs on a lease that a heartbeat renews, so it goes when the server dies.
class EtcdRegistry final : public IServiceRegistry {
public:
    EtcdRegistry(SDConfig config, ClusterMember self, Observer observer)
        : _config(std::move(config)), _self(std::move(self)), _observer(std::move(observer)) {
        for (const std::string& endpoint : Text::Split(_config.endpoints, ',')) {
            _channels.push_back(OpenChannel(Text::Replace(Text::Trim(endpoint), "http://", "")));
        }
        _servers.set_key(_config.etcdPrefix + "servers/");
        // The end of an etcd range is exclusive, so this covers exactly the keys that begin with
        // "servers/" after the prefix.
        _servers.set_range_end(_config.etcdPrefix + "servers0");  // '0' follows '/'

        // The limit counts retries, not attempts: with 2 there are three attempts and two pauses
        // before the throw.
        for (int retry = 0; !Enlist(); ++retry) {
            if (retry >= _config.maxNumberOfRetries) throw RpcError("cannot register with etcd");
            std::this_thread::sleep_for(RetryPause);
        }
        // The threads start last, when the members they use are ready and the lease id is set.
        _heartbeat = std::jthread(std::bind_front(&EtcdRegistry::Beat, this));
        _watcher = std::jthread(std::bind_front(&EtcdRegistry::Watch, this));
    }

    ~EtcdRegistry() override {
        // Assigning an empty thread requests a stop and joins. After this line the observer is not
        // called again, and after the next one no heartbeat can enlist the server anew behind the
        // revocation.
        _watcher = {};
        _heartbeat = {};
        etcd::Ignored ignored;
        // Removes the entry at once; if the request fails, the entry lasts until the lease runs
        // out.
        Ask(&etcd::Lease::Stub::LeaseRevoke, _lease, ignored);
    }

private:
    // The count only grows, and the remainder wraps it: with two endpoints, three failures select
    // index 1. It is atomic because both threads raise it.
    std::shared_ptr<grpc::Channel> Channel() const { return _channels[_failures % _channels.size()]; }

    /// A failure moves on to the next endpoint.
    template <class Stub, class Request, class Response>
    bool Ask(grpc::Status (Stub::*method)(grpc::ClientContext*, const Request&, Response*),
             const Request& request, Response& response) {
        grpc::ClientContext context;
        SetTimeOut(context, RequestTimeOut);
        const bool answered = (Stub(Channel()).*method)(&context, request, &response).ok();
        if (!answered) ++_failures;
        return answered;
    }

    bool Enlist() {
        etcd::LeaseGrantRequest grant;
        grant.set_ttl(_config.heartbeatTTLSec);
        etcd::LeaseResponse lease;
        if (!Ask(&etcd::Lease::Stub::LeaseGrant, grant, lease)) return false;

        etcd::PutRequest put;
        put.set_key(_servers.key() + _self.type + "/" + _self.id);
        put.set_value(ToJsonText(_self));
        put.set_lease(lease.id());
        etcd::Ignored ignored;
        if (!Ask(&etcd::KV::Stub::Put, put, ignored)) return false;
        // Stored only once the entry is written, so a failed attempt leaves the previous lease id
        // in place.
        _lease.set_id(lease.id());
        return true;
    }

    bool RenewLease() {
        grpc::ClientContext context;
        SetTimeOut(context, RequestTimeOut);
        etcd::Lease::Stub stub(Channel());
        const auto stream = stub.LeaseKeepAlive(&context);
        etcd::LeaseResponse lease;
        // etcd answers a renewal of an expired lease with a TTL of 0, so a reply alone does not
        // prove that the lease lives.
        const bool renewed = stream->Write(_lease) && stream->Read(&lease) && lease.ttl() > 0;
        // One exchange is enough. Without the cancellation `Finish` would wait for the server to
        // end the stream.
        context.TryCancel();
        stream->Finish();
        return renewed;
    }

    void Beat(std::stop_token stop) {
        // Renewing at a third of the lease time leaves room for failures: 30 seconds give a beat
        // every 10.
        const auto interval = std::max(_config.heartbeatTTLSec, 1) * 1000ms / 3;
        bool listed = true;
        while (Pause(stop, listed ? interval : RetryPause)) {
            // Enlisting is tried only when the renewal fails; it obtains a new lease and writes
            // the entry again. The exchange keeps the former state, so only a change is logged.
            const bool wasListed = std::exchange(listed, RenewLease() || Enlist());
            if (listed != wasListed)
                Log::Warning("Discovery: etcd {}", listed ? "is back" : "does not answer");
            if (listed && _config.logHeartbeat) Log::Info("Discovery: heartbeat");
        }
    }

    /// Reads the whole list when a watch opens and at each change. A watch lasts one sync interval.
    void Watch(std::stop_token stop) {
        etcd::WatchRequest request;
        *request.mutable_create_request() = _servers;
        do {
            grpc::ClientContext context;
            // The deadline ends even a quiet watch, and the next one begins with a full listing,
            // which makes up for changes missed in between.
            SetTimeOut(context, std::max(_config.syncServersIntervalSec, 1) * 1000ms);
            // Wakes a `Read` that is blocked when the destructor asks for a stop; otherwise
            // joining would last until the deadline.
            const std::stop_callback cancel(stop, [&] { context.TryCancel(); });
            etcd::Watch::Stub stub(Channel());
            const auto stream = stub.Watch(&context);
            etcd::Ignored change;
            // etcd confirms a new watch with a first response, and that triggers the initial
            // listing. The content of a response is not used. A failed read or listing closes the
            // watch.
            for (bool open = stream->Write(request); open;) open = stream->Read(&change) && Synchronise();
            context.TryCancel();
            stream->Finish();
        } while (Pause(stop, RetryPause));
    }

    bool Synchronise() {
        etcd::RangeResponse listing;
        // On failure the observer is not called, so it keeps the last list instead of seeing an
        // empty cluster.
        if (!Ask(&etcd::KV::Stub::Range, _servers, listing)) return false;

        std::vector<ClusterMember> members;
        for (const auto& entry : listing.kvs()) {
            // An entry that cannot be parsed is skipped, and the others are still reported.
            Log::Guard("Discovery: ignoring " + entry.key(),
                       [&] { members.push_back(FromJsonText<ClusterMember>(entry.value())); });
            if (_config.logServerDetails) Log::Info("Discovery: {}", entry.value());
        }
        if (_config.logServerSync) Log::Info("Discovery: {} servers", members.size());
        _observer(members);
        return true;
    }

    SDConfig _config;
    ClusterMember _self;
    Observer _observer;
    std::vector<std::shared_ptr<grpc::Channel>> _channels;
    std::atomic<size_t> _failures = 0;
    etcd::RangeRequest _servers;
    etcd::LeaseRequest _lease;
    std::jthread _heartbeat;
    std::jthread _watcher;
};

}  // namespace

std::unique_ptr<IServiceRegistry> RegisterWithEtcd(const SDConfig& config, const ClusterMember& self,
                                                   IServiceRegistry::Observer observer) {
    // Construction includes the registration, so this blocks during the retries and throws
    // `RpcError` when they run out.
    return std::make_unique<EtcdRegistry>(config, self, std::move(observer));
}

}  // namespace velkor::cluster
