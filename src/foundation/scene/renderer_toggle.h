/*
 * Holds a list of components, given once at construction, and enables or disables them with one
 * call.
 */
#pragma once

#include <vector>

#include "engine/scene/component.h"

namespace velkor {

/// Shows or hides several renderers together.
class RendererToggle : public Component {
public:
    explicit RendererToggle(std::vector<Ref<Component>> renderers) : _renderers(std::move(renderers)) {}

    void SetState(bool active) const {
        for (const Ref<Component>& renderer : _renderers) {
            // Empty references are skipped, since they have nothing to switch.
            if (renderer) renderer->SetEnabled(active);
        }
    }

private:
    std::vector<Ref<Component>> _renderers;
};

}  // namespace velkor
