/*
 * Lays out items in a line along the flow and separately across it. Along the flow, AddUp sorts
 * their lengths into rigid, fitted and growing parts, which Measure sums and ArrangeAlong sets
 * against the room. Across it, each item is sized and aligned on its own. An overlay flows along
 * neither axis, so both are handled as across.
 */
#include "engine/canvas/layout/linear_layout.h"

#include <algorithm>

namespace velkor {
namespace {

std::array<Align, 2> DefaultAlignment(LinearLayout::Flow flow) {
    switch (flow) {
        case LinearLayout::Flow::Row: return {Align::Start, Align::Center};
        case LinearLayout::Flow::Column: return {Align::Stretch, Align::Start};
        case LinearLayout::Flow::Overlay: break;
    }
    return {Align::Stretch, Align::Stretch};
}

float Limit(float length, const Sizing& sizing) {
    // The minimum wins if it exceeds the maximum.
    return std::max(sizing.min, std::min(length, sizing.max));
}

}  // namespace

LinearLayout::LinearLayout(Flow flow, float spacing)
    : _flow(flow), _spacing(spacing), _align(DefaultAlignment(flow)) {}

bool LinearLayout::FlowsAlong(UIAxis axis) const {
    return _flow == (axis == UIAxis::Horizontal ? Flow::Row : Flow::Column);
}

LinearLayout::Demand LinearLayout::AddUp(UIAxis axis) const {
    Demand demand;
    float gap = 0.0f;
    for (UIRect* item : Items()) {
        const Sizing& sizing = item->GetSizing(axis);
        const float length = item->PreferredLength(axis);
        // The first item adds 0 and each later one the spacing, so there is no gap at the ends.
        demand.rigid += std::exchange(gap, _spacing);
        if (sizing.grow > 0.0f) {
            demand.growWeight += sizing.grow;
            // Growing items share by weight, so the neediest sets the rate: 100 at weight 1 and
            // 120 at weight 2 need 100 and 60 per unit. Measure then asks for 300, which gives
            // them 100 and 200.
            demand.perWeight = std::max(demand.perWeight, length / sizing.grow);
        } else if (sizing.fit) {
            // Only the part above the minimum can be squeezed.
            demand.rigid += sizing.min;
            demand.fitted += length - sizing.min;
        } else {
            demand.rigid += length;
        }
    }
    return demand;
}

float LinearLayout::Measure(UIAxis axis) {
    float length = 0.0f;
    if (FlowsAlong(axis)) {
        const Demand demand = AddUp(axis);
        length = demand.rigid + demand.fitted + demand.growWeight * demand.perWeight;
    } else {
        for (UIRect* item : Items()) length = std::max(length, item->PreferredLength(axis));
    }
    return length + Padding().Total(axis);
}

void LinearLayout::Arrange(UIAxis axis) {
    FlowsAlong(axis) ? ArrangeAlong(axis) : ArrangeAcross(axis);
}

void LinearLayout::ArrangeAlong(UIAxis axis) {
    const Demand demand = AddUp(axis);
    const float spare = Room(axis) - demand.rigid - demand.fitted;
    const bool squeezed = spare < 0.0f && demand.fitted > 0.0f && axis == UIAxis::Horizontal;
    // With 200 fitted and 50 too little room the factor is 0.75, so each fitted item keeps three
    // quarters of its length above the minimum.
    const float squeeze = squeezed ? std::max(0.0f, 1.0f + spare / demand.fitted) : 1.0f;

    float start = Padding().Leading(axis);
    // Growing items use up the spare room and a squeeze absorbs the shortage, so alignment applies
    // only without either.
    if (demand.growWeight == 0.0f && !squeezed) start += spare * LeadingShare(_align[static_cast<int>(axis)]);
    for (UIRect* item : Items()) {
        const Sizing& sizing = item->GetSizing(axis);
        float length = 0.0f;
        if (sizing.grow > 0.0f) {
            // The weight is above 0, as this item was counted in it. What a limit cuts off is not
            // shared out again.
            length = Limit(spare * sizing.grow / demand.growWeight, sizing);
        } else {
            length = item->PreferredLength(axis);
            if (sizing.fit) length = sizing.min + (length - sizing.min) * squeeze;
        }
        item->Place(axis, start, length);
        start += length + _spacing;
    }
}

void LinearLayout::ArrangeAcross(UIAxis axis) {
    const float room = Room(axis);
    for (UIRect* item : Items()) {
        const Sizing& sizing = item->GetSizing(axis);
        const Align align = sizing.align.value_or(_align[static_cast<int>(axis)]);
        // A stretched item that its limits keep from filling the room is centred: 120 in a room of
        // 200 starts 40 in.
        const float leading = align == Align::Stretch ? 0.5f : LeadingShare(align);
        const bool fills = sizing.grow > 0.0f || (sizing.fit && align == Align::Stretch);
        float length = fills ? Limit(room, sizing) : item->PreferredLength(axis);
        // An item that fits its content is narrowed to the room, but not below its minimum.
        if (sizing.fit && axis == UIAxis::Horizontal) length = Limit(std::min(length, room), sizing);
        item->Place(axis, Padding().Leading(axis) + (room - length) * leading, length);
    }
}

}  // namespace velkor
