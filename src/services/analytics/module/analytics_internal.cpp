/*
 * Keeps the list of loggers and passes each event to all of them. Names from the settings become
 * objects through the factories in `AnalyticsLoggerRegistry`, and these objects join the list by
 * the same `AddLogger` that outside callers use. That method compares class names, which is what
 * keeps the list to one logger of each class. A round of events runs over a copy of the list, so
 * loggers may come and go meanwhile.
 */
#include "services/analytics/module/analytics_internal.h"

#include <cstdlib>

#include <cxxabi.h>

#include "engine/scene/world.h"
#include "foundation/reporting/monitor.h"
#include "services/analytics/module/ambrel_analytics_logger.h"
#include "services/crash/crashlytics_analytics_logger.h"

namespace velkor {
namespace {

std::string ClassOf(const IAnalyticsLogger& logger) {
    // The demangler allocates its result with `malloc`, hence `std::free` as the deleter. It
    // returns null when it fails, and then the raw type name serves, which is just as good for
    // comparing.
    const std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(typeid(logger).name(), nullptr, nullptr, nullptr), std::free);
    return name ? name.get() : typeid(logger).name();
}

}  // namespace

// The keys are bare class names, because `AddByName` looks up only the last dotted part. A new
// logger class needs an entry here before the settings can name it.
AnalyticsLoggerRegistry::AnalyticsLoggerRegistry()
    : makers{{"AmbrelAnalyticsLogger", [] { return std::make_shared<AmbrelAnalyticsLogger>(); }},
             {"ConsoleAnalyticsLogger", [] { return std::make_shared<ConsoleAnalyticsLogger>(); }},
             {"CrashlyticsAnalyticsLogger", [] { return std::make_shared<CrashlyticsAnalyticsLogger>(); }}} {}

void AnalyticsInternal::AddLogger(std::shared_ptr<IAnalyticsLogger> logger) {
    // Taken before the pointer is moved away, as the last line still needs it.
    const std::string name = ClassOf(*logger);
    if (std::ranges::any_of(_loggers, [&](const auto& other) { return ClassOf(*other) == name; })) {
        return AnalyticsHelper::Log("Cannot add duplicate logger: {0}", name);
    }
    _loggers.push_back(std::move(logger));
    AnalyticsHelper::Log("Logger {0} added.", name);
}

void AnalyticsInternal::RemoveLogger(const IAnalyticsLogger& logger) {
    // Logged before the erasure, which may destroy the logger that the reference points to.
    AnalyticsHelper::Log("Logger {0} removed.", ClassOf(logger));
    // Matched by address, not by class, so a different object of the same class removes nothing.
    std::erase_if(_loggers, [&](const auto& other) { return other.get() == &logger; });
}

void AnalyticsInternal::RemoveAllLoggers() {
    while (!_loggers.empty()) RemoveLogger(*_loggers.front());
}

void AnalyticsInternal::SetupAvailableLoggers(const AnalyticsData& settings) {
    for (const auto& [name, enable] : settings.availableAnalyticsLoggers) {
        // The `try` sits inside the loop, so one logger that throws does not cost those listed
        // after it.
        try {
            if (enable) AddByName(name);
        } catch (const std::exception& error) {
            AnalyticsHelper::Log("SetupLoggers exception: {0}", error.what());
            Monitor("Analytics").LogEvent("faildToInstantiate", {{"logger", name}});
            AnalyticsHelper::Log("Error while instantiating logger {0}", name);
        }
    }
}

void AnalyticsInternal::LogEvent(const std::string& eventId, const EventParameters& parameters,
                                 bool oneTime) const {
    // The copy also shares ownership, so a logger that removes itself lives until the round ends.
    // One added during a round gets its first event in the next.
    const auto loggers = _loggers;  // a logger may remove itself
    for (const auto& logger : loggers) logger->LogEvent(eventId, parameters, oneTime);
}

std::string AnalyticsInternal::Names() const {
    std::vector<std::string> names;
    for (const auto& logger : _loggers) names.push_back(ClassOf(*logger));
    return Text::Join(names, ", ");
}

void AnalyticsInternal::AddByName(const std::string& name) {
    // "some.space.ConsoleAnalyticsLogger" and "ConsoleAnalyticsLogger" both look up the latter.
    const auto* make = FindValue(Service<AnalyticsLoggerRegistry>().makers, Text::Split(name, '.').back());
    if (!make) return AnalyticsHelper::Log("Logger type not found for {0}", name);
    auto logger = (*make)();
    if (!logger) return AnalyticsHelper::Log("Could not create logger instance from {0}", name);
    // `AnalyticsImpl` adds and initialises its own Ambrel logger. One made from the settings would
    // never be initialised, so it is dropped here, even if the list has none yet.
    if (dynamic_cast<AmbrelAnalyticsLogger*>(logger.get())) {
        return AnalyticsHelper::Log("Cannot not use multiple Ambrel implementations. Will not add logger {0}",
                                    name);
    }
    AddLogger(std::move(logger));
}

}  // namespace velkor
