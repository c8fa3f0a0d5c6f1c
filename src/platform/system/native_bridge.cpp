/*
 * Routes calls by component and method to functions registered with Implement, and records each
 * call in memory and, given a folder, on disk. Record picks the file: the crash log for the crash
 * reporter, otherwise one named after the component.
 */
#include "platform/system/native_bridge.h"

#include "engine/core/log.h"
#include "engine/core/wall_clock.h"
#include "engine/io/files.h"

namespace velkor {

Json NativeBridge::Call(const std::string& component, const std::string& method, std::vector<Json> arguments,
                        const std::vector<Json>& secrets) {
    // Recorded before the secrets join the arguments, which is what keeps them out of the logs and
    // of Calls.
    Record({component, method, arguments});
    arguments.insert(arguments.end(), secrets.begin(), secrets.end());
    const auto found = _methods.find({component, method});
    return found == _methods.end() ? Json() : found->second(arguments);
}

void NativeBridge::KeepForCrashes(std::string component) {
    _crashReporter = std::move(component);
    // Made once, and only with a folder. Making it also keeps what a crashed session left there.
    if (!_logFolder.empty() && !_crashLog) _crashLog = std::make_unique<CrashLog>(_logFolder, MaxLogBytes);
}

void NativeBridge::Implement(const std::string& component, const std::string& method, Method implementation) {
    _methods[{component, method}] = std::move(implementation);
}

std::vector<NativeCall> NativeBridge::Calls(std::string_view component, std::string_view method) const {
    std::vector<NativeCall> calls;
    for (const NativeCall& call : _calls) {
        if (call.component == component && (method.empty() || call.method == method)) calls.push_back(call);
    }
    return calls;
}

void NativeBridge::Record(NativeCall call) {
    if (!_logFolder.empty()) {
        try {
            const std::string line =
                fmt::format("{} {} {}", SystemUtcNow(), call.method, Json::Array(call.arguments).Dump());
            if (_crashLog && call.component == _crashReporter) {
                _crashLog->Append(line);
            } else {
                Files::AppendLine(_logFolder / (call.component + ".log"), line, MaxLogBytes);
            }
        } catch (const FileError& error) {
            Log::Warning("{}; no longer recording native calls", error.what());
            // An empty folder turns recording on disk off for good; the calls in memory go on.
            _logFolder.clear();
        }
    }
    if (_calls.size() == MaxRememberedCalls) _calls.pop_front();
    _calls.push_back(std::move(call));
}

}  // namespace velkor
