#pragma once

#include <exception>
#include <string>

namespace velkor {

/// Collects what would help to explain a crash: who was playing, breadcrumbs, and the errors in the log.
class IFirebaseWrapper {
public:
    virtual ~IFirebaseWrapper() = default;

    virtual void InitializeFirebase() = 0;
    virtual void SetPlayerId(const std::string& publicId) = 0;
    virtual void SetCrashlyticsKeyValue(const std::string& key, const std::string& value) = 0;
    /// Leaves a breadcrumb.
    virtual void Log(const std::string& message) = 0;
    /// For an exception that has reached the program's loop: records it, and may quit the world.
    virtual void HandleException(const std::exception_ptr& exception) = 0;
};

class NullFirebaseWrapper final : public IFirebaseWrapper {
public:
    void InitializeFirebase() override {}
    void SetPlayerId(const std::string&) override {}
    void SetCrashlyticsKeyValue(const std::string&, const std::string&) override {}
    void Log(const std::string&) override {}
    void HandleException(const std::exception_ptr&) override {}
};

/// The `IFirebaseWrapper` that was provided to the current world, or else its `DeviceFirebaseWrapper`.
namespace FirebaseWrapper {

void InitializeFirebase();
void SetPlayerId(const std::string& publicId);
void SetCrashlyticsKeyValue(const std::string& key, const std::string& value);
void Log(const std::string& message);
void HandleException(const std::exception_ptr& exception);

}  // namespace FirebaseWrapper
}  // namespace velkor
