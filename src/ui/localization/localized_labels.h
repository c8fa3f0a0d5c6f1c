#pragma once

#include <string>
#include <vector>

#include "engine/scene/scene_object.h"
#include "ui/localization/language.h"

namespace velkor {

/// Sits beside a label and fills it with the text of a key whenever it becomes active. A label that its view
/// fills must therefore have no key.
class ALocalizedLabel : public Component {
public:
    explicit ALocalizedLabel(std::string textKey = {}) : key(std::move(textKey)) {}

    void Refresh();
    void OnLocalizationManagerStringsLoaded() { Refresh(); }
    void OnLocalizationManagerLanguageChanged() { Refresh(); }

    std::string key;
    LocalizationPreprocess preprocess = LocalizationPreprocess::None;
    std::vector<std::string> parameters;

protected:
    virtual bool HasKey() const = 0;

    void OnEnable() override { Refresh(); }
    void OnStart() override { Refresh(); }
};

/// The kind that the theme's labels carry.
class LocalizedTextPro final : public ALocalizedLabel {
public:
    using ALocalizedLabel::ALocalizedLabel;

    /// Replaces the parameters.
    void SetParameters(std::vector<std::string> texts);

private:
    bool HasKey() const override { return !key.empty(); }
};

namespace localization {

/// The kind that hears the manager's broadcasts, and passes them on to the labels below it.
class LocalizedText final : public ALocalizedLabel {
public:
    using ALocalizedLabel::ALocalizedLabel;

    /// Adds to the parameters.
    void SetParameters(const std::vector<std::string>& texts);

private:
    bool HasKey() const override;
};

}  // namespace localization
}  // namespace velkor
