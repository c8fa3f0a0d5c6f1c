#pragma once

namespace velkor {

/// One part of a bot's decision, run once a step.
class IBotAIAction {
public:
    virtual ~IBotAIAction() = default;
    virtual void Run() = 0;
};

}  // namespace velkor
