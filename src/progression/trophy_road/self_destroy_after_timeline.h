#pragma once

#include "engine/canvas/ui_component.h"

namespace velkor {

/// Lets a one-off animation go once it has played: its object is destroyed `duration` seconds after this is
/// added, on unscaled time.
class SelfDestroyAfterTimeline final : public UIComponent {
public:
    explicit SelfDestroyAfterTimeline(float duration) : _duration(duration) {}

protected:
    void OnUpdate() override;

private:
    float _duration;  ///< s left
};

}  // namespace velkor
