#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/enum_names.h"

namespace velkor {

/// The makers of devices that may come with the game installed, each credited to its own tracker.
enum class AndroidManufacturer { Xiaomi };
VELKOR_ENUM_NAMES(AndroidManufacturer, Xiaomi);

/// The tracker of the copies that one manufacturer installs on its devices.
struct PreInstallTrackerData {
    std::string manufacturer;
    std::string tracker;

    void Fields(auto& field) {
        field("Manufacturer", manufacturer);
        field("Tracker", tracker);
    }
};

/// The attribution module's settings.
struct AdjustData {
    std::string androidToken;
    std::vector<PreInstallTrackerData> preInstallTrackers;

    /// Ignores letter case. Empty when there is none.
    std::string GetTrackerForManufacturer(std::string_view name) const;

    void Fields(auto& field) {
        field("AndroidToken", androidToken);
        field("preInstallTrackers", preInstallTrackers);
    }
};

/// Tells the attribution service which install this is, for the first two weeks of its life.
namespace Adjust {

inline constexpr const char* NativeComponent = "attribution";

/// `Analytics` must have been installed.
void Initialize();
void LogEvent(const std::string& eventToken);
/// The game was opened through a link.
void AppWillOpen(const std::string& url);

}  // namespace Adjust

namespace FirstInstall {

/// By the local wall clock. The first call on an install starts the count.
int64_t GetSecondsSinceFirstInstall();

}  // namespace FirstInstall
}  // namespace velkor
