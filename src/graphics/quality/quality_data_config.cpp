/*
 * Reads a listing of quality parameters with one value per tier, picks a tier for the device and
 * answers lookups for the current tier. Starting parses the text loaded by the constructor,
 * estimates the device's tier from the exception lists and then applies either the desired tier or
 * that estimate. A tier change stores the new tier before telling the listeners, so they can read
 * the new values from inside the callback.
 */
#include "graphics/quality/quality_data_config.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/ordered_map.h"
#include "engine/io/content.h"
#include "engine/io/json_mapping.h"
#include "engine/math/scalar.h"
#include "engine/render/scene/render_scene.h"
#include "engine/scene/world.h"
#include "foundation/info/device_info.h"

namespace velkor {
namespace {

constexpr int UnknownDeviceTier = 3;
constexpr std::string_view LoadFailure = "Failed loading local quality settings.";

struct ListingError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

const Json& Section(const Json& listing, std::string_view key, std::string_view lack) {
    // `lack` completes the sentence of the message, as in "File does not specify version ID."
    if (!listing.Contains(key)) throw ListingError(fmt::format("{} File does not {}.", LoadFailure, lack));
    return listing.At(key);
}

const Json& Field(const Json& entry, std::string_view key) {
    if (!entry.Contains(key))
        throw ListingError(fmt::format("Error: an entry of the quality listing has no \"{}\"", key));
    return entry.At(key);
}

std::map<std::string, int, std::less<>> ReadExceptions(const Json& entries) {
    std::map<std::string, int, std::less<>> tiers;
    for (const Json& entry : entries.Items())
        tiers[Field(entry, "name").AsString()] = Field(entry, "tier").AsInt();
    return tiers;
}

/// Without the driver's version, which follows in brackets and would outdate every entry in the listing.
std::string GpuName() {
    const std::string& name = Service<RenderScene>().deviceName;
    // Without a bracket `find` gives npos and the whole name is kept; "Some GPU (1.2)" becomes
    // "Some GPU".
    return name.substr(0, name.find(" ("));
}

}  // namespace

QualityDataConfig::QualityDataConfig() : localQualityListing(Content::TryRead("quality/listing.json")) {}

void QualityDataConfig::StartQualitySystem(std::optional<int> desiredTier) {
    if (!localQualityListing)
        return Log::Error("Error starting quality manager. Quality settings could not be loaded.");
    LoadQualitySettings(localQualityListing);
    // Set before the tier is applied, so that a listener added from a callback is told at once.
    _isInitialized = true;
    const int tier = desiredTier.value_or(_deviceTier);
    Log::Info("Quality selected {}", tier);
    ChangeQualityUnsafe(tier);
}

QualityDataConfig::Listing QualityDataConfig::ReadListing(const Json& json) {
    // These two only have to be present; their values are not read here.
    Section(json, "Version", "specify version ID");
    Section(json, "Game", "specify game ID");
    Listing listing{.tierCount = -1};
    for (const Json& entry : Section(json, "QualityParameters", "contain quality parameter list").Items()) {
        const std::string& name = Field(entry, "name").AsString();
        const std::string& type = Field(entry, "type").AsString();
        const Json& values = Field(entry, "value");
        const int count = static_cast<int>(values.Items().size());
        // The first parameter fixes the number of tiers, with -1 meaning that none has been read
        // yet. If it has 4 values, a later one with 3 is skipped, and lookups of it give the
        // caller's default.
        if (listing.tierCount < 0) listing.tierCount = count;
        if (count != listing.tierCount) continue;
        if (type == "bool") listing.bools[name] = FromJson<std::vector<bool>>(values);
        if (type == "int") listing.ints[name] = FromJson<std::vector<int>>(values);
        if (type == "float") listing.floats[name] = FromJson<std::vector<float>>(values);
    }
    listing.deviceExceptions =
        ReadExceptions(Section(json, "DeviceExceptions", "specify device exception list"));
    listing.gpuExceptions = ReadExceptions(Section(json, "GpuExceptions", "specify GPU exception list"));
    return listing;
}

bool QualityDataConfig::LoadQualitySettings(const std::optional<std::string>& text) {
    if (!text) return false;
    try {
        // The listing is built apart and assigned only when it is complete, so a listing error
        // leaves the previous one in place.
        _listing = ReadListing(Json::Parse(*text));
    } catch (const ListingError& error) {
        Log::Error("{}", error.what());
        return false;
    } catch (const JsonError& error) {
        Log::Error("{} {}", LoadFailure, error.what());
        return false;
    }
    // Has to follow the assignment above, because the estimate looks in the new exception lists.
    _deviceTier = EstimateDeviceQualityTier();
    _currentTier = 0;
    return true;
}

int QualityDataConfig::EstimateDeviceQualityTier() const {
    const std::string model = DeviceInfo::DeviceModel();
    const std::string gpu = GpuName();
    Log::Info("Checking quality for {} / {}", model, gpu);
    // The device model takes precedence over the GPU, and both must match a listed name exactly. A
    // listed tier is clamped, so 9 becomes 4 where 4 is the highest.
    if (const int* tier = FindValue(_listing.deviceExceptions, model)) {
        Log::Info("select quality device exception{} / {}", model, gpu);
        return Clamp(*tier, 0, GetMaxQualityTier());
    }
    if (const int* tier = FindValue(_listing.gpuExceptions, gpu)) {
        Log::Info("select quality gpu exception{} / {}", model, gpu);
        return Clamp(*tier, 0, GetMaxQualityTier());
    }
    Log::Info("select quality default unknow device{} / {}", model, gpu);
    // Not clamped here; `ApplyQualityTier` limits it to the listing's highest tier when it is
    // used.
    return UnknownDeviceTier;
}

void QualityDataConfig::ChangeQualityUpTo(std::optional<int> tier, int highest) {
    // No tier clears the wish, and the device's own tier applies again. Otherwise two limits act
    // in turn: 5 with a `highest` of 3 is stored as 3, and becomes 2 when applied if the listing
    // ends at 2.
    _desiredTier = tier ? std::optional(Clamp(*tier, 0, highest)) : std::nullopt;
    ApplyQualityTier();
}

void QualityDataConfig::ApplyQualityTier() {
    _currentTier = Clamp(_desiredTier.value_or(_deviceTier), 0, GetMaxQualityTier());
    // Walks a copy, because a callback may add or remove listeners. The check against the live
    // list skips one that an earlier callback has removed and that may no longer exist.
    for (IQualityListener* listener : std::vector(_listeners)) {
        if (std::ranges::find(_listeners, listener) != _listeners.end()) listener->OnQualityUpdate();
    }
}

void QualityDataConfig::AddListener(IQualityListener& listener) {
    // Only the pointer is kept, so a listener must be removed before it is destroyed. One added
    // twice is called twice, and a single removal drops both entries.
    _listeners.push_back(&listener);
    if (_isInitialized) listener.OnQualityUpdate();
}

void QualityDataConfig::RemoveListener(IQualityListener& listener) {
    std::erase(_listeners, &listener);
}

template <class T>
T QualityDataConfig::Parameter(const ByName<std::vector<T>>& all, std::string_view kind,
                               std::string_view name, std::string_view systemIdentifier,
                               T defaultValue) const {
    const auto found = all.find(name);
    // A list of 1, 2, 4 gives 4 at tier 2. An unknown name or a tier past the end of the list
    // falls through to the default. Each type has its own map, so a float parameter is not found
    // by the integer getter.
    if (found != all.end() && _currentTier < std::ssize(found->second)) return found->second[_currentTier];
    Log::Info("System \"{}\" trying to access undefined {} quality parameter \"{}\" ", systemIdentifier, kind,
              name);
    return defaultValue;
}

bool QualityDataConfig::GetQualityParameterBool(std::string_view name, std::string_view systemIdentifier,
                                                bool defaultValue) const {
    return Parameter(_listing.bools, "boolean", name, systemIdentifier, defaultValue);
}

int QualityDataConfig::GetQualityParameterInt(std::string_view name, std::string_view systemIdentifier,
                                              int defaultValue) const {
    return Parameter(_listing.ints, "integer", name, systemIdentifier, defaultValue);
}

float QualityDataConfig::GetQualityParameterFloat(std::string_view name, std::string_view systemIdentifier,
                                                  float defaultValue) const {
    return Parameter(_listing.floats, "float", name, systemIdentifier, defaultValue);
}

}  // namespace velkor
