#pragma once

#include <string>
#include <vector>

#include "engine/canvas/text/label.h"

namespace velkor {

/// A marquee: a chain of copies of one message that scrolls leftwards through its rectangle for ever.
class CyclicLettering final : public UIComponent {
public:
    void SetMessage(std::string message) { _message = std::move(message); }
    /// Makes the chain for the stored message and the present width, in place of any earlier one.
    void SetupAnimation();

    float scrollSpeedPx = 100.0f;  ///< units/s

private:
    void OnUpdate() override;
    Label& AddGraphic();

    std::string _message;
    std::vector<Ref<UIRect>> _texts;
    float _messageWidth = 0.0f;
};

void BuildCyclicLettering(CyclicLettering& lettering);

}  // namespace velkor
