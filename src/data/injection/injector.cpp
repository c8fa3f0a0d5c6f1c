/*
 * Runs one coroutine per added receiver: it loads the file, hands the text to the receiver's
 * decoder and records the file's hash. Waiting joins these coroutines and folds the hashes into
 * one version, so `ComputeHash` called earlier covers only the files delivered by then.
 */
#include "data/injection/injector.h"

#include <optional>

#include "engine/core/log.h"
#include "foundation/text/text_hash.h"

namespace velkor {

namespace {

constexpr int32_t VersionSeed = 17;

}  // namespace

Task<int32_t> Injector::WaitForCompletion() {
    std::exception_ptr firstFailure;
    for (const Task<>& task : _receiversTasks) {
        try {
            co_await task;
        } catch (...) {
            // Later tasks are still awaited after a failure, since their coroutines use this
            // injector and its receivers.
            if (!firstFailure) firstFailure = std::current_exception();
        }
    }
    if (firstFailure) std::rethrow_exception(firstFailure);
    co_return ComputeHash();
}

int32_t Injector::ComputeHash() const {
    int32_t version = VersionSeed;
    for (const std::string& hash : _loadedHashes) version ^= TextHash(hash);
    return version;
}

void Injector::LogMissingEntry(UniqueId id, std::string_view typeName) {
    Log::Error("id {} not found for item: {}", id, typeName);
}

void Injector::Start(std::string_view typeName, Deliver deliver) {
    _receiversTasks.push_back(Inject(std::string(typeName), std::move(deliver)));
}

Task<> Injector::Inject(std::string typeName, Deliver deliver) {
    const LoadedConfig loaded = co_await _configLoader.Load(typeName);
    std::optional<std::string> failure;
    // The message is copied because the exception need not outlive the callback.
    deliver(loaded.content, [&failure](const std::exception& error) { failure = error.what(); });
    if (failure) {
        Log::Error("Error importing metagame for {}", typeName);
        throw ConfigError(fmt::format("Error importing metagame for {}: {}", typeName, *failure));
    }
    // Reached only after a successful delivery, so a failed file adds nothing to the version.
    _loadedHashes.push_back(loaded.hash);
}

}  // namespace velkor
