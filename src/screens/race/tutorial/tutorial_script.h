#pragma once

#include <functional>
#include <memory>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace velkor {

class HudTutorialController;
struct BuiltTrack;

/// Scripts a tutorial race: gates across the track, each of which brings up a tip as the player drives
/// through.
class ATutorialScript : public Component {
public:
    Event<float, float> EventSetGameSpeed;  ///< 1 is normal; the seconds to get there

protected:
    ATutorialScript(const BuiltTrack& track, std::shared_ptr<HudTutorialController> hudTutorial);

    /// A gate from wall to wall, so many metres from the start line. It switches itself off before `onEnter`.
    SceneObject& AddGate(float distance, std::function<void()> onEnter);

    std::shared_ptr<HudTutorialController> _hudTutorial;

private:
    const BuiltTrack& _track;
    Subscription _speedRelay;
};

}  // namespace velkor
