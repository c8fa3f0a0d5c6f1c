/*
 * Forwards each free function to one wrapper object, looked up anew on every call. Nothing is
 * cached here, so a call goes to whatever wrapper the lookup returns at that moment, and callers
 * need no reference to it.
 */
#include "services/crash/firebase_wrapper.h"

#include "foundation/optional_service.h"
#include "services/crash/device_firebase_wrapper.h"

namespace velkor::FirebaseWrapper {
namespace {

IFirebaseWrapper& Wrapper() {
    return ServiceOr<IFirebaseWrapper, DeviceFirebaseWrapper>();
}

}  // namespace

void InitializeFirebase() {
    Wrapper().InitializeFirebase();
}

void SetPlayerId(const std::string& publicId) {
    Wrapper().SetPlayerId(publicId);
}

void SetCrashlyticsKeyValue(const std::string& key, const std::string& value) {
    Wrapper().SetCrashlyticsKeyValue(key, value);
}

void Log(const std::string& message) {
    Wrapper().Log(message);
}

void HandleException(const std::exception_ptr& exception) {
    Wrapper().HandleException(exception);
}

}  // namespace velkor::FirebaseWrapper
