#pragma once

#include <deque>
#include <memory>

#include "engine/core/log.h"
#include "metagame/client/metagame_client.h"

namespace velkor {

/// One request on its way through the handler.
struct HandlerRequest {
    /// Hands the outcome to the caller, and returns the error that the caller got.
    using Completion = std::function<RequestError(const RawReply&)>;

    std::string route;
    Json params;
    Completion complete;  ///< empty once the caller has an outcome
    bool canceled = false;
};

/// The way of every metagame request. None throws, and none is sent twice.
class IMetagameRequestHandler {
public:
    virtual ~IMetagameRequestHandler() = default;

    /// Queued requests run one at a time, in order. A failure cancels those behind it and is reported to
    /// `AbortCallback`.
    Task<RequestError> Request(std::string route, Json params) {
        return Send(std::move(route), std::move(params), Lane::Queue);
    }
    template <class T>
    Task<Reply<T>> Request(std::string route, Json params) {
        return Send<T>(std::move(route), std::move(params), Lane::Queue);
    }

    /// These are sent at once, and their failure concerns only the caller.
    Task<RequestError> RequestOffQueue(std::string route, Json params) {
        return Send(std::move(route), std::move(params), Lane::OffQueue);
    }
    template <class T>
    Task<Reply<T>> RequestOffQueue(std::string route, Json params) {
        return Send<T>(std::move(route), std::move(params), Lane::OffQueue);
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

protected:
    enum class Lane { Queue, OffQueue };

private:
    virtual void Submit(HandlerRequest request, Lane lane) = 0;
    virtual IMetagameClient& Client() = 0;

    Task<RequestError> Send(std::string route, Json params, Lane lane);

    template <class T>
    Task<Reply<T>> Send(std::string route, Json params, Lane lane) {
        const TaskSource<Reply<T>> caller;
        const auto complete = [caller](const RawReply& raw) {
            const Reply<T> reply = MapReply<T>(raw);
            caller.SetResult(reply);
            return reply.error;
        };
        Submit({std::move(route), std::move(params), complete}, lane);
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
    void Submit(HandlerRequest request, Lane lane) override;
    IMetagameClient& Client() override { return *_client; }
    void AddRequestToQueue(std::shared_ptr<HandlerRequest> request);
    /// Sends the first of the queue; it stays there until it has come back.
    void TriggerNextQueuedRequest();
    void FinishQueuedRequest();
    Task<> ExecuteRequest(std::shared_ptr<HandlerRequest> request, Lane lane);

    std::shared_ptr<IMetagameClient> _client;
    std::deque<std::shared_ptr<HandlerRequest>> _queue;  ///< the first is in flight
};

}  // namespace velkor
