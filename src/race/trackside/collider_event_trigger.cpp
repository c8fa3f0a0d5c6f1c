/*
 * Filters the contacts of a trigger box by tag and raises an argument-free event for each kind of
 * contact asked for.
 */
#include "race/trackside/collider_event_trigger.h"

#include <algorithm>

#include "engine/physics/box_collider.h"
#include "engine/scene/scene_object.h"

namespace velkor {

ColliderEventTrigger::ColliderEventTrigger(BoxCollider& trigger, std::vector<std::string> tags,
                                           Contacts contacts)
    : _tags(std::move(tags)) {
    // A contact kind whose flag is false gets no subscription, so its event stays silent.
    if (contacts.enter) PassOn(trigger.TriggerEntered, EventEnterTrigger);
    if (contacts.stay) PassOn(trigger.TriggerStayed, EventStayTrigger);
    if (contacts.exit) PassOn(trigger.TriggerExited, EventExitTrigger);
}

void ColliderEventTrigger::PassOn(const Event<Collider&>& contact, const Event<>& event) {
    _subscriptions += contact.Subscribe([this, &event](Collider& other) {
        // An empty tag list matches nothing.
        if (std::ranges::find(_tags, other.Owner().Tag()) != _tags.end()) event();
    });
}

}  // namespace velkor
