/*
 * Answers questions about the machine from environment variables, the kernel and a few system
 * files, reading them afresh at each call and keeping nothing. The language, time zone and model
 * fall back to a plainer answer when their source is missing.
 */
#include "platform/system/device.h"

#include <cstdlib>
#include <ctime>

#include <sys/utsname.h>
#include <unistd.h>

#include "engine/core/text.h"
#include "engine/io/files.h"

namespace velkor {
namespace {

std::string_view Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

/// The locale that governs a category, without its encoding and modifier: "pt_BR".
std::string_view LocaleOf(const char* category) {
    // The first variable that is set and not empty wins, in the order POSIX gives them: LC_ALL
    // overrides the category, and LANG only fills in.
    for (const char* name : {"LC_ALL", category, "LANG"}) {
        const std::string_view locale = Variable(name);
        if (!locale.empty()) return locale.substr(0, locale.find_first_of(".@"));
    }
    return {};
}

utsname Kernel() {
    utsname kernel{};
    uname(&kernel);
    return kernel;
}

}  // namespace

std::string Device::RegionCode() const {
    const auto pieces = Text::Split(LocaleOf("LC_MEASUREMENT"), '_');
    return pieces.size() > 1 ? Text::ToUpper(pieces[1]) : "";
}

std::string Device::LanguageCode() const {
    const std::string language = Text::Split(LocaleOf("LC_MESSAGES"), '_').front();
    return language.empty() || language == "C" || language == "POSIX" ? "en" : Text::ToLower(language);
}

std::string Device::TimeZone() const {
    std::string zone(Text::Trim(Variable("TZ"), ":"));
    std::error_code error;
    if (zone.empty()) zone = std::filesystem::read_symlink("/etc/localtime", error);
    constexpr std::string_view Folder = "zoneinfo/";
    // Both sources may hold a path: "/usr/share/zoneinfo/Europe/Oslo" becomes "Europe/Oslo".
    if (const size_t at = zone.find(Folder); at != zone.npos) zone.erase(0, at + Folder.size());
    return zone.empty() ? "UTC" : zone;
}

std::string Device::Name() const {
    return Kernel().nodename;
}

std::string Device::Model() const {
    const std::string product = Files::TryRead("/sys/class/dmi/id/product_name").value_or("");
    return Text::IsBlank(product) ? std::string("Linux ") + Kernel().machine
                                  : std::string(Text::Trim(product));
}

std::string Device::SystemVersion() const {
    return Kernel().release;
}

int Device::SdkLevel() const {
    // "6.8.0-45-generic" gives 6, and text that is no number gives 0.
    return Text::Parse<int>(Text::Split(SystemVersion(), '.').front()).value_or(0);
}

int Device::MemoryMegabytes() const {
    // Multiplies before it shifts bytes to megabytes: 4194304 pages of 4096 bytes make 16384.
    return static_cast<int>(sysconf(_SC_PHYS_PAGES) * sysconf(_SC_PAGESIZE) >> 20);
}

TimeSpan Device::Uptime() const {
    timespec time{};
    clock_gettime(CLOCK_BOOTTIME, &time);
    // A tick is 100 nanoseconds.
    return TimeSpan::FromTicks(time.tv_sec * TimeSpan::TicksPerSecond + time.tv_nsec / 100);
}

}  // namespace velkor
