#pragma once

#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace velkor {

class BoxCollider;
class Collider;

/// Turns the contacts of a trigger box with objects of certain tags into plain events.
class ColliderEventTrigger final : public Component {
public:
    /// The contacts that are passed on.
    struct Contacts {
        bool enter = false;
        bool stay = false;
        bool exit = false;
    };

    ColliderEventTrigger(BoxCollider& trigger, std::vector<std::string> tags, Contacts contacts);

    Event<> EventEnterTrigger;
    Event<> EventStayTrigger;
    Event<> EventExitTrigger;

private:
    void PassOn(const Event<Collider&>& contact, const Event<>& event);

    std::vector<std::string> _tags;
    Subscriptions _subscriptions;
};

}  // namespace velkor
