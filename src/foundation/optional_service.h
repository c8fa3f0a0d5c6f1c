#pragma once

#include "engine/scene/world.h"

namespace velkor {

/// The `Interface` that a higher layer has provided to the current world, or else its do-nothing twin.
template <class Interface, class Twin>
Interface& ServiceOr() {
    Interface* provided = FindService<Interface>();
    return provided ? *provided : Service<Twin>();
}

}  // namespace velkor
