#pragma once

#include "engine/core/event.h"

namespace velkor {

/// An event that tells of a change in its owner: a reader of the owner's `const` face may listen to it, and
/// only its changing face may raise it, so that no reader can tell of a change that was never made.
template <class... Args>
class ChangeEvent : private Event<Args...> {
    using Base = Event<Args...>;

public:
    using Base::Connect;
    using Base::HasHandlers;
    using Base::Subscribe;
    using typename Base::Handler;

    void Raise(Args... args) { Base::Raise(args...); }
    void operator()(Args... args) { Base::Raise(args...); }
};

}  // namespace velkor
