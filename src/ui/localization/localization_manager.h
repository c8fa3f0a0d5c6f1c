#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>

#include "engine/core/event.h"
#include "engine/core/text_format.h"
#include "foundation/text/localizer.h"
#include "ui/localization/language_files.h"

namespace velkor {

/// The settings of localization.
struct LocalizationData {
    std::string englishLangId = "en";

    void Fields(auto& field) { field("englishLangId", englishLangId); }
};

/// Turns text keys into the player's language. A key that the language lacks falls back to English, and then
/// shows as itself. Most code needs only `LocalizedText(key, ...)`, which works without a manager too.
class LocalizationManager final : public ILocalizer {
public:
    static constexpr const char* KeyLocalizationSelectedLanguage = "Localization.SelectedLanguage";
    /// The device languages that the build lacks fall back to these.
    static constexpr Language DefaultLanguage = Language::English;
    static constexpr Language DefaultChineseLanguage = Language::ChineseSimplified;
    static constexpr std::array RightToLeftLanguages{Language::Arabic};

    /// The current world's, or null.
    static LocalizationManager* Instance();
    /// Gives the current world one that is not yet initialised.
    static LocalizationManager& Create();
    /// The whole of start-up: makes one, selects a language (the device's unless given) and loads its texts.
    static LocalizationManager& Start(std::optional<std::string> langId = std::nullopt);

    /// Selects a language, English unless given, and reads the metadata but no texts.
    void Initialize(std::optional<std::string> langId = std::nullopt,
                    std::filesystem::path stringsPath = BuiltInStringsPath());
    bool Initialized() const { return _englishStrings.has_value(); }
    static std::filesystem::path BuiltInStringsPath();
    const LanguageFiles& GetFiles() const { return _files; }
    std::span<const LocalizationLanguage> BuildTimeLanguages() const { return _files.buildTimeLanguages; }

    const std::string& SelectedLanguage();
    void SetSelectedLanguage(const std::string& langId);
    const LocalizationLanguage* SelectedLocalizationLanguage();
    bool IsLeftToRightLanguage();
    /// The device's language among the build's, else English; null when the build lists no English.
    const LocalizationLanguage* GetSystemLanguage() const;
    /// Selects a language and reads its table. It tells no label.
    void SetPreferredLanguage(const std::string& languageId);
    void LoadLanguageStrings();
    /// Writes texts into the table of the selected language.
    void MergeIntoSelectedLanguage(const StringTable& texts);

    template <class... Args>
    std::string GetLocalizedString(std::string_view key, const Args&... args) {
        return GetLocalizedStringWithPreprocessing(
            key, LocalizationPreprocess::None,
            std::array<FormatArgument, sizeof...(Args)>{FormatArgument(args)...});
    }
    std::string GetLocalizedStringWithPreprocessing(std::string_view key, LocalizationPreprocess preprocess,
                                                    std::span<const FormatArgument> args = {});
    std::string GetLocalizedStringWithoutPreprocessing(std::string_view key);
    std::string GetText(std::string_view key) override { return GetLocalizedStringWithoutPreprocessing(key); }
    bool ContainsKey(std::string_view key) const;
    /// Null while that table has not been made.
    const StringTable* GetCurrentLanguageStrings() const;

    static void BroadcastStringsLoadedMessage();
    static void BroadcastLanguageChangedMessage();

    bool localizationSupportEnabled = false;
    /// Raised when a key shows as itself, so that a check of the templates can report it.
    Event<std::string_view> KeyMissing;

private:
    bool IsEnglishSelected();

    LanguageFiles _files;
    std::string _selectedLanguageCache;
    std::optional<StringTable> _englishStrings;
    std::optional<StringTable> _otherLanguageStrings;
};

}  // namespace velkor
