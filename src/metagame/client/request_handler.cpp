/*
 * Runs requests over one client, either through a queue with one in flight or at once, as Submit
 * decides from the error strategy. ExecuteRequest sends, lets the caller hear the outcome, raises
 * the events, and then moves the queue on or, on failure, empties it and raises AbortCallback.
 */
#include "metagame/client/request_handler.h"

namespace velkor {

Task<RequestError> HandlerRequest::MakeRequest(std::shared_ptr<IMetagameClient> client) {
    RawReply reply;
    try {
        reply = co_await client->Request(route, params);
    } catch (const std::exception& failure) {
        reply.error = {ErrorResponse::NoReply().code, failure.what()};
    }
    if (canceled) co_return ErrorResponse::Canceled();
    // Taking the completion out before calling it leaves the field empty while the caller resumes,
    // so a ClearAllRequests made from there does not answer this caller again.
    co_return std::exchange(complete, nullptr)(reply);
}

Task<RequestError> IMetagameRequestHandler::Send(std::string route, Json params,
                                                 MetagameErrorHandlingStrategy strategy) {
    const TaskSource<RequestError> caller;
    const auto complete = [caller](const RawReply& reply) {
        caller.SetResult(reply.error);
        return reply.error;
    };
    Submit({std::move(route), std::move(params), strategy, complete});
    return caller.GetTask();
}

void MetagameRequestHandler::ClearAllRequests() {
    // The callers resume in here, and may queue new requests.
    const auto requests = std::exchange(_queue, {});
    for (const auto& request : requests) request->canceled = true;
    for (const auto& request : requests) {
        if (const auto complete = std::exchange(request->complete, nullptr))
            complete({ErrorResponse::Canceled()});
    }
}

void MetagameRequestHandler::Release() {
    AbortCallback.Clear();
    ClearAllRequests();
}

void MetagameRequestHandler::Submit(HandlerRequest request) {
    auto shared = std::make_shared<HandlerRequest>(std::move(request));
    if (shared->errorStrategy == MetagameErrorHandlingStrategy::Abort)
        return AddRequestToQueue(std::move(shared));
    ExecuteRequest(std::move(shared));
}

void MetagameRequestHandler::AddRequestToQueue(std::shared_ptr<HandlerRequest> request) {
    _queue.push_back(std::move(request));
    // A size of 1 means that nothing was in flight; at 2 or more, FinishQueuedRequest starts this
    // one later.
    if (_queue.size() == 1) TriggerNextQueuedRequest();
}

void MetagameRequestHandler::TriggerNextQueuedRequest() {
    if (!_queue.empty()) ExecuteRequest(_queue.front());
}

void MetagameRequestHandler::FinishQueuedRequest() {
    if (_queue.empty()) return;
    _queue.pop_front();
    TriggerNextQueuedRequest();
}

Task<> MetagameRequestHandler::ExecuteRequest(std::shared_ptr<HandlerRequest> request) {
    const auto self = shared_from_this();  // a caller may release us when it hears the outcome
    Log::Guard("In a request listener", [&] { OnRequestExecuted(*request); });
    const RequestError error = co_await request->MakeRequest(_client);
    if (request->canceled) co_return;

    Log::Guard("In a request listener", [&] {
        error ? OnRequestError(*request, error->msg, error->code) : OnRequestSuccess(*request);
    });
    // A listener may have cleared the queue just now; going on would then pop a request that was
    // queued since.
    if (request->errorStrategy == MetagameErrorHandlingStrategy::None || request->canceled) co_return;

    if (error) {
        // The failed request still heads the queue and is marked canceled too, but its completion
        // is spent, so its caller hears nothing more.
        ClearAllRequests();
        AbortCallback(*request, *error);
    } else {
        FinishQueuedRequest();
    }
}

}  // namespace velkor
