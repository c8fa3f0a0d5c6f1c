/*
 * Parses the build's description and compares its build number with the one that the previous run
 * left in the preferences. The constructor does both once, and the static methods then read the
 * result from the `BuildInfo` service.
 */
#include "foundation/info/build_info.h"

#include "engine/core/log.h"
#include "engine/core/text_format.h"
#include "engine/io/content.h"
#include "engine/io/preferences.h"
#include "engine/scene/world.h"

namespace velkor {
namespace {

constexpr std::string_view Heading = "[BuildInfo]";
constexpr std::string_view LastRunKey = "LastRunBuildNumber";

// The one table of keys for both directions: `Load` matches lines against it and `ToString` writes
// it out, so a field added here is read and written alike.
void VisitFields(auto& data, auto field) {
    field("AppVersion", data.appVersion);
    field("BuildNumber", data.buildNumber);
    field("BuildDate", data.buildDate);
    field("IsRetail", data.isRetail);
    field("IsEngineDevelopment", data.isEngineDevelopment);
    field("CompanyName", data.companyName);
    field("ProductName", data.productName);
    field("iPhoneBundleIdentifier", data.iPhoneBundleIdentifier);
}

void Assign(std::string& field, std::string_view value) {
    field = value;
}

// Chosen by the field's type. Any other word, even an empty one, throws and so fails the whole
// load.
void Assign(bool& field, std::string_view value) {
    field = Text::EqualsIgnoreCase(value, "True");
    if (!field && !Text::EqualsIgnoreCase(value, "False")) {
        throw FormatError(fmt::format("'{}' is neither True nor False", value));
    }
}

}  // namespace

BuildInfoData BuildInfoData::Load(std::string_view content) {
    const auto lines = Text::Split(content, '\n');
    if (Text::Trim(lines.front(), "\r") != Heading) throw FormatError("Not a BuildInfo");
    BuildInfoData data;
    for (const std::string_view line : lines) {
        // Only the first colon divides, so "ProductName: A: B" gives the value "A: B". Lines
        // without one, such as the heading, are skipped.
        const size_t colon = line.find(':');
        if (colon == line.npos) continue;
        VisitFields(data, [&](std::string_view key, auto& field) {
            // Unknown keys match nothing and are ignored, a missing key leaves its field's
            // default, and the last of repeated keys wins.
            if (key == line.substr(0, colon)) Assign(field, Text::Trim(line.substr(colon + 1)));
        });
    }
    return data;
}

std::string BuildInfoData::ToString() const {
    std::string text = fmt::format("{}\n", Heading);
    VisitFields(*this,
                [&](const char* key, const auto& field) { text += FormatText("{0}: {1}\n", key, field); });
    return text;
}

BuildInfo::BuildInfo() : BuildInfo(Files::TryRead(Content::Root().parent_path() / "build_info.txt")) {}

BuildInfo::BuildInfo(const std::optional<std::string>& content) {
    if (!content) return;
    _data = BuildInfoData::Load(*content);
    auto& preferences = Service<Preferences>();
    // Must be read before the new number is stored below, or every run would seem to follow one of
    // the same build.
    _lastRunBuildNumber = preferences.GetString(LastRunKey);
    Log::Debug("{}", _data->ToString());
    Log::Debug("Last run build number: {}", _lastRunBuildNumber);
    preferences.SetString(LastRunKey, _data->buildNumber);
    preferences.Save();
}

std::string BuildInfo::AppVersion() {
    return Data() ? Data()->appVersion : "";
}

std::string BuildInfo::BuildNumber() {
    return Data() ? Data()->buildNumber : "";
}

std::string BuildInfo::BundleIdentifier() {
    return Data() ? Data()->iPhoneBundleIdentifier : "";
}

std::string BuildInfo::LastRunBuildNumber() {
    return Service<BuildInfo>()._lastRunBuildNumber;
}

// With "41" stored by the previous run and "42" in this build it is true, and it stays so until
// the program ends, as the old number is kept in memory.
bool BuildInfo::HasBuildNumberChanged() {
    return BuildNumber() != LastRunBuildNumber();
}

const BuildInfoData* BuildInfo::Data() {
    const auto& data = Service<BuildInfo>()._data;
    return data ? &*data : nullptr;
}

}  // namespace velkor
