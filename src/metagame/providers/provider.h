#pragma once

#include <memory>

#include "foundation/unique_id.h"
#include "metagame/client/request_handler.h"

namespace velkor {

/// Turns the intents of one feature into metagame requests. Each connection has its own providers.
/// The spelling of the keys differs from route to route; it is what the server reads.
class AProvider {
public:
    explicit AProvider(std::shared_ptr<IMetagameRequestHandler> handler)
        : _requestHandler(std::move(handler)) {}

protected:
    IMetagameRequestHandler& Handler() const { return *_requestHandler; }

private:
    std::shared_ptr<IMetagameRequestHandler> _requestHandler;
};

}  // namespace velkor
