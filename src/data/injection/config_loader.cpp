/*
 * Finds the text of a configuration type and returns it with its hash. BuiltInOnlyConfigLoader
 * always takes the local file. MostRecentConfigLoader lets the server's hash decide: it tries the
 * local file, then the one cached download, then the network. Content from the cache or the
 * network is used only if its checksum equals that hash. Failures surface as ConfigError, with no
 * fallback to an older version.
 */
#include "data/injection/config_loader.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/io/crypto.h"
#include "engine/io/http_client.h"
#include "engine/io/preferences.h"
#include "engine/io/user_folders.h"
#include "engine/scene/world.h"
#include "foundation/save/save_file.h"

namespace velkor {

namespace {

constexpr int HttpOk = 200;
constexpr size_t HashDigits = 40;

/// A hash becomes a file name and the end of a URL, so nothing else may pass for one.
bool IsContentHash(std::string_view text) {
    // Letters must be lowercase, so an uppercase hash is refused, as is an empty one.
    return text.size() == HashDigits && text.find_first_not_of("0123456789abcdef") == text.npos;
}

const ConfigLoadInfo& FileOf(const MetagameConfig& settings, const std::string& typeName) {
    const ConfigLoadInfo* file = settings.GetConfigLoadInfo(typeName);
    if (!file) throw ConfigError("No configuration file holds " + typeName);
    return *file;
}

/// The one downloaded version of a configuration file that is kept, encrypted and named by its hash.
class CacheSlot {
public:
    CacheSlot(const std::string& fileName, std::string password)
        : _preferenceKey("MetagameSumSaveKey" + fileName), _password(std::move(password)) {}

    std::optional<std::string> Read(const std::string& hash) const {
        // Asks the preferences first: a file kept under another hash is an older version and
        // counts as a miss.
        if (CachedHash() != hash || !File(hash).Exists()) return std::nullopt;
        try {
            std::string content = File(hash).Read(_password);
            // A mismatch falls through to the empty result, so the caller downloads the content
            // again.
            if (MetagameConfig::GetChecksum(content) == hash) return content;
        } catch (const CryptographicError&) {
            // Damaged, or written under another password: as good as absent.
        }
        return std::nullopt;
    }

    void Delete() const {
        // The remembered hash comes from the preferences, so its form is checked before it names a
        // file to delete.
        if (const std::string hash = CachedHash(); IsContentHash(hash)) File(hash).Delete();
    }

    void Write(const LoadedConfig& config) const {
        auto& preferences = Service<Preferences>();
        // The hash is saved before the file is written. If the write never happens, Read finds no
        // file and reports a miss; the other way round, a file could be left that no preference
        // names and Delete would not find.
        preferences.SetString(_preferenceKey, config.hash);
        preferences.Save();
        File(config.hash).Write(_password, config.content);
    }

private:
    static SaveFile File(const std::string& hash) { return {hash, Service<UserFolders>().Cache()}; }
    std::string CachedHash() const { return Service<Preferences>().GetString(_preferenceKey); }

    std::string _preferenceKey;
    std::string _password;
};

}  // namespace

Task<LoadedConfig> BuiltInOnlyConfigLoader::Load(std::string typeName) {
    const ConfigLoadInfo& file = FileOf(_settings, typeName);
    co_return LoadedConfig{file.LocalConfigFile(), file.configHash};
}

Task<LoadedConfig> MostRecentConfigLoader::Load(std::string typeName) {
    const ConfigLoadInfo& file = FileOf(_settings, typeName);
    const std::string& hash = ServerHash(file.name);
    // Equal hashes mean the local file is already current, so neither cache nor network is
    // touched.
    if (hash == file.configHash) co_return LoadedConfig{file.LocalConfigFile(), hash};

    const CacheSlot cache(file.name, _settings.cachePassword);
    if (auto content = cache.Read(hash)) co_return LoadedConfig{std::move(*content), hash};

    // Must come before Write, which overwrites the remembered hash, the only way to find the old
    // file. If the download then fails, the cache stays empty.
    cache.Delete();
    LoadedConfig downloaded{co_await Download(file.name, hash), hash};
    cache.Write(downloaded);
    co_return downloaded;
}

const std::string& MostRecentConfigLoader::ServerHash(const std::string& fileName) const {
    const std::string* hash = FindValue(_serverHashes, fileName);
    if (!hash) throw ConfigError("The server named no hash for " + fileName);
    // Checked here, before the hash reaches the cache's file name or the download address.
    if (!IsContentHash(*hash)) throw ConfigError("The server's hash for " + fileName + " is malformed");
    return *hash;
}

// The strings are taken by value, so the coroutine keeps its own copies while it is suspended.
Task<std::string> MostRecentConfigLoader::Download(std::string fileName, std::string hash) const {
    // Without a base, the hash alone would be looked up as a host name.
    HttpResponse response{.error = "no download address is set"};
    if (!_settings.downloadUrl.empty()) response = co_await Http::Get(_settings.downloadUrl + hash);
    if (response.status == HttpOk) {
        // Status 200 alone is not enough. On a mismatch the status stays as it is, so the message
        // below ends in "the content does not match its hash code: 200".
        if (MetagameConfig::GetChecksum(response.body) == hash) co_return std::move(response.body);
        response.error = "the content does not match its hash";
    }
    const std::string failure =
        fmt::format("CDN download failed {} code: {}", response.error, response.status);
    Log::Warning("[Metagame] {}", failure);
    Log::Info("failed {}", fileName);
    throw ConfigError(failure);
}

}  // namespace velkor
