#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velkor {

enum class Language {
    English,
    Portuguese,
    ChineseSimplified,
    ChineseTraditional,
    Japanese,
    Spanish,
    Korean,
    Italian,
    Turkish,
    French,
    German,
    Russian,
    Arabic,
    Romanian,
    Unknown,
};

enum class LocalizationPreprocess { None, AllUpperCase, AllLowerCase, FirstUpperCase, CamelCase };

/// One language, and the ids that mean it.
struct LocalizationLanguage {
    Language language = Language::Unknown;
    std::string displayName;
    std::string pattern;      ///< a regular expression over language ids, whatever their case
    std::string cultureInfo;  ///< the culture whose casing rules preprocessing uses
    std::string id;           ///< as the build lists it

    bool Matches(std::string_view languageId) const;
};

std::vector<LocalizationLanguage> KnownLanguages();

// The first that matches, or null.
const LocalizationLanguage* FindLanguage(std::span<const LocalizationLanguage> languages,
                                         std::string_view id);
const LocalizationLanguage* FindLanguage(std::span<const LocalizationLanguage> languages, Language kind);

/// Takes the quotes out of colour tags, reorders right-to-left text if asked to, and applies the case.
std::string PreprocessString(std::string text, LocalizationPreprocess preprocess, Language language,
                             bool supportRightToLeft);

/// Lets a label, which sets its runs from left to right, show a right-to-left language.
namespace LocalizationSupport {

bool NeedsSupport(Language language);
/// Reverses the order of the stretches between the markup of each line. The label joins and orders the
/// letters within a stretch itself.
std::string ApplyLanguageSupport(const std::string& text, Language language);

}  // namespace LocalizationSupport
}  // namespace velkor
