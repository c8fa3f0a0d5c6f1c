#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "graphics/quality/quality_listener.h"

namespace velkor {

class Json;

/// Picks the device's quality tier and serves the current tier's parameters:
/// `Service<QualityDataConfig>()`. Tiers count from 0, the lowest.
class QualityDataConfig {
public:
    /// Takes the listing in content/quality.
    QualityDataConfig();

    /// Loads the listing and applies the given tier, or else the device's. The window must be open by
    /// then, or the GPU is not known.
    void StartQualitySystem(std::optional<int> desiredTier = std::nullopt);
    /// A listing with an error is logged, and changes nothing.
    bool LoadQualitySettings(const std::optional<std::string>& text);
    int EstimateDeviceQualityTier() const;
    void ApplyQualityTier();
    /// To any tier; none is the device's.
    void ChangeQualityUnsafe(std::optional<int> tier) { ChangeQualityUpTo(tier, GetMaxQualityTier()); }
    /// To no tier above the device's.
    void ChangeQuality(std::optional<int> tier) { ChangeQualityUpTo(tier, _deviceTier); }

    /// Once the system has started, this calls the listener at once. Remove it before it dies.
    void AddListener(IQualityListener& listener);
    void RemoveListener(IQualityListener& listener);

    int GetMaxQualityTier() const { return std::max(0, _listing.tierCount - 1); }
    int GetDeviceQualityTier() const { return _deviceTier; }
    int GetCurrentQualityTier() const { return _currentTier; }

    // A parameter that the listing lacks is logged, with who asked for it, and gives the default.
    bool GetQualityParameterBool(std::string_view name, std::string_view systemIdentifier,
                                 bool defaultValue) const;
    int GetQualityParameterInt(std::string_view name, std::string_view systemIdentifier,
                               int defaultValue) const;
    float GetQualityParameterFloat(std::string_view name, std::string_view systemIdentifier,
                                   float defaultValue) const;

    std::optional<std::string> localQualityListing;  ///< its text

private:
    template <class T>
    using ByName = std::map<std::string, T, std::less<>>;

    struct Listing {
        int tierCount = 0;
        ByName<std::vector<bool>> bools;
        ByName<std::vector<int>> ints;
        ByName<std::vector<float>> floats;
        ByName<int> deviceExceptions;
        ByName<int> gpuExceptions;
    };

    static Listing ReadListing(const Json& json);
    void ChangeQualityUpTo(std::optional<int> tier, int highest);
    template <class T>
    T Parameter(const ByName<std::vector<T>>& all, std::string_view kind, std::string_view name,
                std::string_view systemIdentifier, T defaultValue) const;

    Listing _listing;
    int _deviceTier = 0;
    int _currentTier = 0;
    std::optional<int> _desiredTier;
    std::vector<IQualityListener*> _listeners;
    bool _isInitialized = false;
};

}  // namespace velkor
