/*
 * Keeps two text tables, one for English and one for the selected language when that is another,
 * and answers key lookups from them. Start runs the order the rest relies on: Initialize sets the
 * file paths and an empty English table, SetPreferredLanguage stores the choice,
 * LoadLanguageStrings fills the tables, and a broadcast refreshes the labels. A lookup tries the
 * other language first, then English, then gives back the key and raises KeyMissing. The selected
 * id lives in the preferences and in a cached copy that the methods here share.
 */
#include "ui/localization/localization_manager.h"

#include <algorithm>

#include "engine/io/content.h"
#include "engine/io/preferences.h"
#include "engine/io/user_folders.h"
#include "foundation/info/device_info.h"
#include "foundation/module_data.h"
#include "ui/localization/localized_labels.h"

namespace velkor {
namespace {

constexpr std::string_view ChineseLanguageLocale = "zh";

const std::string& EnglishId() {
    return ModuleData::Load<LocalizationData>().englishLangId;
}

// Null stands for a table not yet made as well as for a key it lacks. The pointer aims into the
// table, so it must not be kept past a reload of that table.
const std::string* FindText(const std::optional<StringTable>& table, std::string_view key) {
    if (!table) return nullptr;
    const auto found = table->find(key);
    return found != table->end() ? &found->second : nullptr;
}

/// Calls every keyed label that is on or below an object with a `LocalizedText`.
void Broadcast(void (ALocalizedLabel::*handler)()) {
    for (SceneObject* root : SceneObject::Roots()) {
        if (!root->IsActive()) continue;
        // A label below two nested carriers is called once for each of them, so a handler must
        // bear repeated calls.
        for (auto* carrier : root->GetComponentsInChildren<localization::LocalizedText>()) {
            for (auto* label : carrier->Owner().GetComponentsInChildren<ALocalizedLabel>())
                (label->*handler)();
        }
    }
}

}  // namespace

LocalizationManager* LocalizationManager::Instance() {
    return FindService<LocalizationManager>();
}

LocalizationManager& LocalizationManager::Create() {
    const auto manager = std::make_shared<LocalizationManager>();
    // The same object is provided under both types, so users of the interface and of the class
    // share one set of tables.
    World::Current().Provide<ILocalizer>(manager);
    return World::Current().Provide(manager);
}

LocalizationManager& LocalizationManager::Start(std::optional<std::string> langId) {
    LocalizationManager& manager = Create();
    manager.Initialize();
    const LocalizationLanguage* language =
        langId ? FindLanguage(manager.BuildTimeLanguages(), *langId) : manager.GetSystemLanguage();
    // An id that the build does not list gives null, and the English chosen by Initialize stays
    // selected.
    if (language) manager.SetPreferredLanguage(language->id);
    manager.LoadLanguageStrings();
    BroadcastStringsLoadedMessage();
    return manager;
}

std::filesystem::path LocalizationManager::BuiltInStringsPath() {
    return Content::Root().parent_path() / "Localization";
}

void LocalizationManager::Initialize(std::optional<std::string> langId, std::filesystem::path stringsPath) {
    _files = {std::move(stringsPath), Service<UserFolders>().Data() / "RemoteLocalization"};
    _files.ReadLocalizationMetadata();
    SetSelectedLanguage(langId.value_or(EnglishId()));
    // An empty table is enough to make Initialized() true; until the texts are loaded, lookups
    // miss and show their keys.
    _englishStrings.emplace();
}

const std::string& LocalizationManager::SelectedLanguage() {
    if (_selectedLanguageCache.empty()) {
        _selectedLanguageCache =
            Service<Preferences>().GetString(KeyLocalizationSelectedLanguage, EnglishId());
    }
    return _selectedLanguageCache;
}

void LocalizationManager::SetSelectedLanguage(const std::string& langId) {
    if (langId == _selectedLanguageCache) return;
    Service<Preferences>().SetString(KeyLocalizationSelectedLanguage, langId);
    _selectedLanguageCache = langId;
}

bool LocalizationManager::IsEnglishSelected() {
    return SelectedLanguage() == EnglishId();
}

const LocalizationLanguage* LocalizationManager::SelectedLocalizationLanguage() {
    return FindLanguage(BuildTimeLanguages(), SelectedLanguage());
}

bool LocalizationManager::IsLeftToRightLanguage() {
    const LocalizationLanguage* selected = SelectedLocalizationLanguage();
    // A selected id missing from the build counts as left to right.
    return !selected ||
           std::ranges::find(RightToLeftLanguages, selected->language) == RightToLeftLanguages.end();
}

const LocalizationLanguage* LocalizationManager::GetSystemLanguage() const {
    // A locale "pt" with region "BR" asks for "pt-BR"; without a match the region no longer
    // matters, and only the locale "zh" avoids the English default.
    if (const auto* match = FindLanguage(BuildTimeLanguages(), Region::Locale() + "-" + Region::Id()))
        return match;
    return FindLanguage(BuildTimeLanguages(),
                        Region::Locale() == ChineseLanguageLocale ? DefaultChineseLanguage : DefaultLanguage);
}

void LocalizationManager::SetPreferredLanguage(const std::string& languageId) {
    if (!Initialized())
        return LogLocalization(LogLevel::Error, "Cannot set language before initializing the lib.");
    // Selecting the current language again reads nothing, so Start still needs LoadLanguageStrings
    // to fill the English table.
    if (languageId == SelectedLanguage()) return;
    LogLocalization(LogLevel::Info, "Selecting language " + languageId);
    SetSelectedLanguage(languageId);
    // Lookups try this table first, so after a switch to English the old language's texts would
    // still win if it stayed.
    _otherLanguageStrings.reset();
    if (!IsEnglishSelected()) _otherLanguageStrings = _files.ReadLocalAndDownloadedLanguages(languageId);
}

void LocalizationManager::LoadLanguageStrings() {
    LogLocalization(LogLevel::Info, "Loading language strings for " + SelectedLanguage());
    _englishStrings = _files.ReadLocalAndDownloadedLanguages(EnglishId());
    if (!IsEnglishSelected())
        _otherLanguageStrings = _files.ReadLocalAndDownloadedLanguages(SelectedLanguage());
}

void LocalizationManager::MergeIntoSelectedLanguage(const StringTable& texts) {
    // The texts live in memory alone: the next load of this table replaces them.
    auto& table = IsEnglishSelected() ? _englishStrings : _otherLanguageStrings;
    MergeStrings(table ? *table : table.emplace(), texts);
}

std::string LocalizationManager::GetLocalizedStringWithPreprocessing(std::string_view key,
                                                                     LocalizationPreprocess preprocess,
                                                                     std::span<const FormatArgument> args) {
    if (!Initialized()) return std::string(key);
    // Matching the language's pattern is slow, and most lookups do not depend on it.
    const bool needsLanguage = preprocess != LocalizationPreprocess::None || localizationSupportEnabled;
    const LocalizationLanguage* selected = needsLanguage ? SelectedLocalizationLanguage() : nullptr;
    // A text whose format fails is logged and the next table is tried; if the English one fails
    // too, the key is shown and reported as missing although the table holds it.
    for (const std::string* text : {FindText(_otherLanguageStrings, key), FindText(_englishStrings, key)}) {
        if (!text) continue;
        try {
            return PreprocessString(FormatTextWith(*text, args), preprocess,
                                    selected ? selected->language : Language::English,
                                    localizationSupportEnabled);
        } catch (const FormatError& error) {
            LogLocalization(LogLevel::Error, fmt::format("Format exception: {}", error.what()));
        }
    }
    KeyMissing.Raise(key);
    return std::string(key);
}

std::string LocalizationManager::GetLocalizedStringWithoutPreprocessing(std::string_view key) {
    if (!Initialized()) return std::string(key);
    if (const std::string* text = FindText(_otherLanguageStrings, key)) return *text;
    if (const std::string* text = FindText(_englishStrings, key)) return *text;
    KeyMissing.Raise(key);
    return std::string(key);
}

// Does not raise KeyMissing, so a check can ask about keys without having them reported.
bool LocalizationManager::ContainsKey(std::string_view key) const {
    return FindText(_otherLanguageStrings, key) || FindText(_englishStrings, key);
}

const StringTable* LocalizationManager::GetCurrentLanguageStrings() const {
    // Being const, this cannot fill the cache from the preferences, and takes an empty cache for
    // English.
    const bool english = _selectedLanguageCache.empty() || _selectedLanguageCache == EnglishId();
    const auto& table = english ? _englishStrings : _otherLanguageStrings;
    return table ? &*table : nullptr;
}

void LocalizationManager::BroadcastStringsLoadedMessage() {
    Broadcast(&ALocalizedLabel::OnLocalizationManagerStringsLoaded);
}

void LocalizationManager::BroadcastLanguageChangedMessage() {
    Broadcast(&ALocalizedLabel::OnLocalizationManagerLanguageChanged);
}

}  // namespace velkor
