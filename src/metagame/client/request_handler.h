#pragma once

#include <deque>
#include <memory>

#include "engine/core/log.h"
#include "metagame/client/metagame_client.h"

namespace velkor {

/// What a request's failure does beyond telling its caller. Queued requests abort; others do no more.
enum class MetagameErrorHandlingStrategy {
    Abort,  ///< cancels every request of the queue, and is reported to `AbortCallback`
    None,
};

/// One request on its way through the handler.
struct HandlerRequest {
    /// Hands the outcome to the caller, and returns the error that the caller got.
    using Completion = std::function<RequestError(const RawReply&)>;

    std::string route;
    Json params;
    MetagameErrorHandlingStrategy errorStrategy = MetagameErrorHandlingStrategy::Abort;
    Completion complete;  ///< empty once the caller has an outcome
    bool canceled = false;

    /// Sends it once and hands the outcome to the caller, unless it is canceled before the reply comes. Gives
    /// the error that the caller got, or "424" when canceled. The request must outlive the task.
    Task<RequestError> MakeRequest(std::shared_ptr<IMetagameClient> client);
};

/// The way of every metagame request. None throws, and none is sent twice.
class IMetagameRequestHandler {
public:
    virtual ~IMetagameRequestHandler() = default;

    /// Queued requests run one at a time, in order. A failure cancels those behind it and is reported to
    /// `AbortCallback`.
    Task<RequestError> Request(std::string route, Json params) {
        return Send(std::move(route), std::move(params), MetagameErrorHandlingStrategy::Abort);
    }
    template <class T>
    Task<Reply<T>> Request(std::string route, Json params) {
        return Send<T>(std::move(route), std::move(params), MetagameErrorHandlingStrategy::Abort);
    }

    /// These are sent at once, and their failure concerns only the caller.
    Task<RequestError> RequestOffQueue(std::string route, Json params) {
        return Send(std::move(route), std::move(params), MetagameErrorHandlingStrategy::None);
    }
    template <class T>
    Task<Reply<T>> RequestOffQueue(std::string route, Json params) {
        return Send<T>(std::move(route), std::move(params), MetagameErrorHandlingStrategy::None);
    }

    /// A push that cannot be read is logged and dropped, after `onUnreadable` has seen its text.
    template <class T>
    void Subscribe(const std::string& route, std::function<void(T)> handler,
                   std::function<void(const std::string&)> onUnreadable = nullptr) {
        Client().Subscribe(route, [route, handler, onUnreadable](const std::string& json) {
            Reply<T> push = MapReply<T>({std::nullopt, json});
            if (!push.error) return handler(std::move(push.record));
            Log::Error("Dropped a push on {}: {}", route, push.error->ToString());
            if (onUnreadable) onUnreadable(json);
        });
    }
    void Unsubscribe(const std::string& route) { Client().Unsubscribe(route); }

    /// Cancels the queue without reporting an abort.
    virtual void Release() = 0;

    Event<const HandlerRequest&> OnRequestExecuted;
    Event<const HandlerRequest&> OnRequestSuccess;
    Event<const HandlerRequest&, const std::string&, const std::string&>
        OnRequestError;  ///< message, then code
    Event<const HandlerRequest&, const ErrorResponse&> AbortCallback;

private:
    /// Queues the request when it aborts on failure, and sends it at once otherwise.
    virtual void Submit(HandlerRequest request) = 0;
    virtual IMetagameClient& Client() = 0;

    Task<RequestError> Send(std::string route, Json params, MetagameErrorHandlingStrategy strategy);

    template <class T>
    Task<Reply<T>> Send(std::string route, Json params, MetagameErrorHandlingStrategy strategy) {
        const TaskSource<Reply<T>> caller;
        const auto complete = [caller](const RawReply& raw) {
            const Reply<T> reply = MapReply<T>(raw);
            caller.SetResult(reply);
            return reply.error;
        };
        Submit({std::move(route), std::move(params), strategy, complete});
        return caller.GetTask();
    }
};

/// The request queue over one connection. Make it with `std::make_shared`.
class MetagameRequestHandler final : public IMetagameRequestHandler,
                                     public std::enable_shared_from_this<MetagameRequestHandler> {
public:
    explicit MetagameRequestHandler(std::shared_ptr<IMetagameClient> client) : _client(std::move(client)) {}

    void ClearAllRequests();
    void Release() override;

private:
    void Submit(HandlerRequest request) override;
    IMetagameClient& Client() override { return *_client; }
    void AddRequestToQueue(std::shared_ptr<HandlerRequest> request);
    /// Sends the first of the queue; it stays there until it has come back.
    void TriggerNextQueuedRequest();
    void FinishQueuedRequest();
    Task<> ExecuteRequest(std::shared_ptr<HandlerRequest> request);

    std::shared_ptr<IMetagameClient> _client;
    std::deque<std::shared_ptr<HandlerRequest>> _queue;  ///< the first is in flight
};

}  // namespace velkor
