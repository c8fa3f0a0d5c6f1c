/*
 * Matches language ids to known languages and prepares texts for display. A text passes through
 * fixed steps: colour tags lose their quotes, right-to-left text is reordered around its markup if
 * asked for, and the letter case is applied last.
 */
#include "ui/localization/language.h"

#include <algorithm>
#include <regex>

#include <fmt/core.h>

#include "engine/core/letter_case.h"

namespace velkor {
namespace {

std::string UnquoteColorTags(std::string text) {
    constexpr std::string_view Opening = "<color=\"#";
    // `<color="#ff0000">` becomes `<color=#ff0000>`. Quotes are removed only between the opening
    // and its `>`, so those in the visible text stay. A tag that is never closed ends the search.
    for (size_t open = text.find(Opening); open != std::string::npos; open = text.find(Opening, open + 1)) {
        const size_t close = text.find('>', open);
        if (close == std::string::npos) break;
        const auto end = text.begin() + static_cast<ptrdiff_t>(close);
        text.erase(std::remove(text.begin() + static_cast<ptrdiff_t>(open), end, '"'), end);
    }
    return text;
}

// Stretches of text change places while the tags keep their order, so that an opening tag still
// comes before its closing one: `one<b>two</b>three` becomes `three<b>two</b>one`.
std::string ReverseAroundMarkup(const std::string& line) {
    const std::regex markup(R"(\[(.*?)\]|\{(.*?)\}|<b>|</b>|<color="#(.*?)>|<color=#(.*?)>|</color>)");
    std::vector<std::string> chunks{line};
    std::vector<std::string> tags;
    for (std::sregex_iterator match(line.begin(), line.end(), markup), end; match != end; ++match) {
        // The last chunk is provisionally all that remains of the line. Each match cuts it down to
        // the text before the tag and adds a new remainder, so there is always one chunk more than
        // tags, empty ones included.
        chunks.back() = match->prefix();
        chunks.push_back(match->suffix());
        tags.push_back(match->str());
    }
    std::string result = chunks.back();
    for (size_t i = 0; i < tags.size(); ++i) result += tags[i] + chunks[tags.size() - 1 - i];
    return result;
}

/// Processes each line, and each stretch between vertical bars, alone, and keeps the separators.
std::string ProcessWithSpecialCharacters(const std::string& text) {
    std::string result;
    for (size_t begin = 0; begin < text.size();) {
        // The last stretch has no separator: `end` is then the size of the text, where `substr`
        // gives an empty string rather than throwing.
        const size_t end = std::min(text.find_first_of("\r\n|", begin), text.size());
        result += ReverseAroundMarkup(text.substr(begin, end - begin)) + text.substr(end, 1);
        begin = end + 1;
    }
    return result;
}

}  // namespace

bool LocalizationLanguage::Matches(std::string_view languageId) const {
    // The known patterns are anchored at the start only, so `^de` accepts `de-AT` as well as `DE`.
    return std::regex_search(languageId.begin(), languageId.end(), std::regex(pattern, std::regex::icase));
}

std::vector<LocalizationLanguage> KnownLanguages() {
    // `id` stays empty here and is filled in when the build's metadata is read. The two Chinese
    // patterns divide the ids between script and region: `zh-Hans-TW` fails the lookahead of the
    // first and matches `.*TW` in the second.
    return {
        {Language::German, "Deutsch", "^de", "de"},
        {Language::English, "English", "^en", "en"},
        {Language::Spanish, "Español", "^es", "es"},
        {Language::French, "Français", "^fr", "fr"},
        {Language::Italian, "Italiano", "^it", "it"},
        {Language::Portuguese, "Português", "^pt", "pt"},
        {Language::Russian, "Pусский", "^ru", "ru"},
        {Language::Turkish, "Türkçe", "^tr", "tr"},
        {Language::Arabic, "العربية", "^ar", "ar"},
        {Language::Japanese, "日本語", "^ja", "ja"},
        {Language::ChineseSimplified, "简体中文", "^zh-Hans(?!(-TW)|(-HK)|(-MO))", "zh-Hans"},
        {Language::ChineseTraditional, "繁體中文", "^zh-(Hant|.*TW|.*HK|.*MO)", "zh-Hant"},
        {Language::Korean, "한국어", "^ko", "ko"},
        {Language::Romanian, "Română", "^ro", "ro"},
    };
}

// The result points into `languages`, so the storage behind the span must outlive it.
const LocalizationLanguage* FindLanguage(std::span<const LocalizationLanguage> languages,
                                         std::string_view id) {
    const auto found =
        std::ranges::find_if(languages, [id](const auto& language) { return language.Matches(id); });
    return found != languages.end() ? &*found : nullptr;
}

const LocalizationLanguage* FindLanguage(std::span<const LocalizationLanguage> languages, Language kind) {
    const auto found = std::ranges::find(languages, kind, &LocalizationLanguage::language);
    return found != languages.end() ? &*found : nullptr;
}

std::string PreprocessString(std::string text, LocalizationPreprocess preprocess, Language language,
                             bool supportRightToLeft) {
    text = UnquoteColorTags(std::move(text));
    if (supportRightToLeft) text = LocalizationSupport::ApplyLanguageSupport(text, language);
    // Turkish pairs i with İ and ı with I, which the common rules would mix up.
    const auto rules = language == Language::Turkish ? LetterCase::Rules::Turkish : LetterCase::Rules::Common;
    switch (preprocess) {
        case LocalizationPreprocess::None: return text;
        case LocalizationPreprocess::AllUpperCase: return LetterCase::Upper(text, rules);
        case LocalizationPreprocess::AllLowerCase: return LetterCase::Lower(text, rules);
        case LocalizationPreprocess::FirstUpperCase: return LetterCase::Sentence(text, rules);
        case LocalizationPreprocess::CamelCase: return LetterCase::Title(text, rules);
    }
    // Reached only by a number cast to the enum that names none of its values, such as 5.
    throw std::out_of_range(fmt::format("There is no preprocess {}", static_cast<int>(preprocess)));
}

bool LocalizationSupport::NeedsSupport(Language language) {
    return language == Language::Arabic;
}

std::string LocalizationSupport::ApplyLanguageSupport(const std::string& text, Language language) {
    return NeedsSupport(language) ? ProcessWithSpecialCharacters(text) : text;
}

}  // namespace velkor
