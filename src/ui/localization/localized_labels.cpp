/*
 * Refreshes keyed labels by asking the current manager for the formatted text and writing it into
 * the label on the same object.
 */
#include "ui/localization/localized_labels.h"

#include "engine/canvas/text/label.h"
#include "ui/localization/localization_manager.h"

namespace velkor {

void ALocalizedLabel::Refresh() {
    auto* label = Owner().GetComponent<Label>();
    if (!label || !HasKey()) return;
    LocalizationManager* manager = LocalizationManager::Instance();
    const std::vector<FormatArgument> arguments(parameters.begin(), parameters.end());
    // Without a manager the label is cleared, not left with its old text.
    label->SetText(manager ? manager->GetLocalizedStringWithPreprocessing(key, preprocess, arguments) : "");
}

void LocalizedTextPro::SetParameters(std::vector<std::string> texts) {
    parameters = std::move(texts);
    Refresh();
}

void localization::LocalizedText::SetParameters(const std::vector<std::string>& texts) {
    // Calling this with {"a"} and then {"b"} leaves both, with "b" second.
    parameters.insert(parameters.end(), texts.begin(), texts.end());
    Refresh();
}

bool localization::LocalizedText::HasKey() const {
    return !Text::IsBlank(key);
}

}  // namespace velkor
