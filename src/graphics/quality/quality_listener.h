#pragma once

namespace velkor {

/// Hears that a quality tier has been applied.
class IQualityListener {
public:
    virtual ~IQualityListener() = default;

    virtual void OnQualityUpdate() = 0;
};

}  // namespace velkor
