#pragma once

#include <memory>
#include <typeindex>

#include "engine/core/event.h"
#include "engine/core/task.h"
#include "engine/io/json_mapping.h"

namespace velkor {

/// Tuning that the operators can change without a new build: one JSON document, whose root elements are read
/// as records.
class IRemoteConfig {
public:
    /// What an implementation needs to know of a record's class.
    struct RecordType {
        std::type_index id;
        std::shared_ptr<void> (*decode)(const Json&);  ///< throws `JsonError`
    };

    virtual ~IRemoteConfig() = default;

    /// The one provided to the current world, or else its `RemoteConfigWrapper`.
    static IRemoteConfig& Current();

    /// Whether the download under way succeeds, or the last one did.
    virtual Task<bool> Load() = 0;

    /// The record under a root element. It is the fallback (a new `T` if that is null) when the element is
    /// missing or does not decode.
    template <class T>
    std::shared_ptr<T> Get(const std::string& rootElement, std::shared_ptr<T> fallback = nullptr) {
        const RecordType type{typeid(T), [](const Json& json) -> std::shared_ptr<void> {
                                  return FromJson<std::shared_ptr<T>>(json);
                              }};
        if (!fallback) fallback = std::make_shared<T>();
        return std::static_pointer_cast<T>(GetRecord(rootElement, type, std::move(fallback)));
    }

    virtual std::shared_ptr<void> GetRecord(const std::string& rootElement, const RecordType& type,
                                            std::shared_ptr<void> fallback) = 0;

    /// Raised when there is a new document.
    virtual const Event<>& Changed() const = 0;
};

}  // namespace velkor
