/*
 * Takes each update's unscaled time off the seconds left, and destroys its owner when none remain.
 */
#include "progression/trophy_road/self_destroy_after_timeline.h"

#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace velkor {

void SelfDestroyAfterTimeline::OnUpdate() {
    _duration -= Time::UnscaledDelta();
    if (_duration <= 0.0f) Owner().Destroy();
}

}  // namespace velkor
