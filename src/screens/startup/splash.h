#pragma once

#include "ui/framework/view.h"
#include "ui/framework/view_controller_base.h"
#include "ui/theme/node.h"

namespace velkor {

/// The game's name, as the start-up screens show it.
theme::Node Wordmark();

struct SplashModel {};

/// Covers the screen while the client starts. It needs no texts, since no language is loaded yet.
class SplashView final : public AView<SplashModel> {
public:
    void Setup(const Model&) override {}
};

void BuildSplashView(SplashView& view);

/// Presented and dismissed directly, not through the popup stack.
class SplashController final : public AViewController<SplashView> {
public:
    using AViewController::AViewController;
};

}  // namespace velkor
