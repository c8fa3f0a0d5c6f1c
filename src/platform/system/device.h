#pragma once

#include <string>

#include "engine/core/date_time.h"

namespace velkor {

/// What the operating system says of this machine. Provide a subclass to be another one.
class Device {
public:
    virtual ~Device() = default;

    /// "BR" for the locale pt_BR.UTF-8; empty when the locale names no country.
    virtual std::string RegionCode() const;
    /// "pt" for that locale; "en" when it names no language.
    virtual std::string LanguageCode() const;
    /// Such as "Europe/Oslo".
    virtual std::string TimeZone() const;

    virtual std::string Name() const;
    virtual std::string Model() const;
    virtual std::string SystemVersion() const;
    /// The kernel's major version.
    virtual int SdkLevel() const;
    virtual int MemoryMegabytes() const;

    /// Since the machine started, sleep included. Setting the date does not move it.
    virtual TimeSpan Uptime() const;
};

}  // namespace velkor
