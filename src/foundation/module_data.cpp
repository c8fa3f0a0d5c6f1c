/*
 * Turns a type's name into a settings file name and parses the first such file that exists.
 */
#include "foundation/module_data.h"

#include <fmt/core.h>

#include "engine/core/text.h"
#include "engine/io/content.h"

namespace velkor::ModuleData {
namespace {

std::string SnakeCase(std::string_view name) {
    const auto isUpper = [](char c) { return c >= 'A' && c <= 'Z'; };
    std::string result;
    for (size_t i = 0; i < name.size(); ++i) {
        // Tells where a run of capitals gives way to a new word: "HTTPServer" becomes
        // "http_server", while "UserID" becomes "user_id".
        const bool endsAcronym = i + 1 < name.size() && !isUpper(name[i + 1]);
        if (i > 0 && isUpper(name[i]) && (!isUpper(name[i - 1]) || endsAcronym)) result += '_';
        result += name[i];
    }
    return Text::ToLower(result);
}

}  // namespace

Json ReadFile(std::string_view typeName) {
    // The variant replaces the plain file entirely; the two are not merged, and a malformed
    // variant throws without trying the other.
    for (const char* variant : {"_linux", ""}) {
        const std::string name = fmt::format("settings/{}{}.json", SnakeCase(typeName), variant);
        try {
            if (const auto text = Content::TryRead(name)) return Json::Parse(*text);
        } catch (const JsonError& error) {
            throw JsonError(fmt::format("{}: {}", name, error.what()));
        }
    }
    return Json::Object();
}

}  // namespace velkor::ModuleData
