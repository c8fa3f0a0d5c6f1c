#pragma once

#include <string>

#include "engine/canvas/text/label.h"
#include "ui/framework/view.h"

/// A small demonstration of the interface framework, which needs nothing of the game.
namespace velkor::sample {

struct HubModel {
    std::string title;
    std::string content;
};

/// The demonstration's one screen.
class HubView final : public AView<HubModel> {
public:
    void Setup(const HubModel& model) override;

    Event<> PressedOk;

    Ref<Label> title;
    Ref<Label> content;
};

void BuildHubView(HubView& view);

struct AlertPopupModel {
    std::string title;
    std::string content;
};

/// The demonstration's popup.
class AlertPopupView final : public AView<AlertPopupModel> {
public:
    void Setup(const AlertPopupModel& model) override;
    void Dismiss() override;

    Event<> PressedOk;
    Event<> Dismissed;

    Ref<Label> title;
    Ref<Label> content;
};

void BuildAlertPopupView(AlertPopupView& view);

}  // namespace velkor::sample
