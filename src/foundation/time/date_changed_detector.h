#pragma once

#include "engine/core/date_time.h"

namespace velkor {

/// Notices that the device's clock has been set, or the device restarted, from the moment at which it seems
/// to have booted. It remembers across runs.
class DateChangedDetector {
public:
    static DateTime GetUtcBootTime();

    /// Takes the device's clock as it stands for the reference.
    void ValidateDate();
    bool IsDateSameSinceLastValidation() const;

private:
    static DateTime StoredBootTime();

    DateTime _lastTrustableBootTime = StoredBootTime();
};

}  // namespace velkor
