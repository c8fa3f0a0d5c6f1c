#pragma once

#include <string>

namespace velkor {

/// Where the player is, as the device sees it now.
namespace Region {

/// A country code such as "BR"; empty when unknown.
std::string Id();
/// A language code such as "pt".
std::string Locale();
std::string TimeZone();

}  // namespace Region

namespace DeviceInfo {

std::string DeviceModel();
std::string SystemVersion();
int SdkVersion();

}  // namespace DeviceInfo
}  // namespace velkor
