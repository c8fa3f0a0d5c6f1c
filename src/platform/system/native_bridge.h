#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/event.h"
#include "engine/io/json.h"
#include "platform/system/crash_log.h"

namespace velkor {

/// One call that the game made to a component outside it.
struct NativeCall {
    std::string component;
    std::string method;
    std::vector<Json> arguments;
};

/// The way to the components that would live outside the program: analytics, consent, crash reports and the
/// like. Nothing leaves the machine. Every call is recorded.
class NativeBridge {
public:
    using Method = std::function<Json(const std::vector<Json>& arguments)>;

    static constexpr size_t MaxRememberedCalls = 512;
    static constexpr size_t MaxLogBytes = 256 << 10;

    /// Records in memory only.
    NativeBridge() = default;
    /// Records in "COMPONENT.log" in the folder too.
    explicit NativeBridge(std::filesystem::path logFolder) : _logFolder(std::move(logFolder)) {}

    /// The component is a crash reporter, whose log means something only beside a crash: its calls are
    /// recorded in the folder's `CrashLog` instead, which keeps them only from a session that crashes.
    void KeepForCrashes(std::string component);

    /// The answer of the method's implementation; null when it has none. The implementation gets the secrets
    /// after the arguments, but they are never recorded.
    Json Call(const std::string& component, const std::string& method, std::vector<Json> arguments = {},
              const std::vector<Json>& secrets = {});

    void Implement(const std::string& component, const std::string& method, Method implementation);
    bool Implements(const std::string& component, const std::string& method) const {
        return _methods.contains({component, method});
    }

    /// The latest calls to a component, or to one of its methods, oldest first.
    std::vector<NativeCall> Calls(std::string_view component, std::string_view method = {}) const;

    /// A component's message to the game: the name of its receiver, the method, and a text.
    Event<std::string_view, std::string_view, std::string_view> MessageReceived;

private:
    void Record(NativeCall call);

    std::filesystem::path _logFolder;
    std::string _crashReporter;
    std::unique_ptr<CrashLog> _crashLog;
    std::map<std::pair<std::string, std::string>, Method> _methods;
    std::deque<NativeCall> _calls;
};

}  // namespace velkor
