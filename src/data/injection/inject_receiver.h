#pragma once

#include <concepts>
#include <utility>

#include "foundation/unique_id.h"

namespace velkor {

/// Takes a configuration record once the injector has decoded it from its file.
template <class Receiver, class Config>
concept InjectReceiver = requires(Receiver& receiver, Config data) { receiver.ReceiveData(std::move(data)); };

/// One of a set that share a configuration file, each taking the entry stored under its own id.
template <class Receiver, class Config>
concept DictionaryInjectReceiver = InjectReceiver<Receiver, Config> && requires(const Receiver& receiver) {
    { receiver.GetUniqueId() } -> std::convertible_to<UniqueId>;
};

}  // namespace velkor
