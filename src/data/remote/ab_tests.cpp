/*
 * Merges the tests of each remote document into a stored list of known tests, then reports the
 * trackable ones and sends the unfinished ones back as request parameters. Initialize must run
 * first, since it sets the logger and subscribes to updates. The configuration, the store and the
 * logger sit behind interfaces, with defaults built on the remote configuration, the preferences
 * and analytics.
 */
#include "data/remote/ab_tests.h"

#include <fmt/core.h>

#include "data/remote/remote_config.h"
#include "engine/io/crypto.h"
#include "engine/io/preferences.h"
#include "engine/scene/world.h"
#include "foundation/reporting/analytics.h"
#include "foundation/text/text_hash.h"

namespace velkor {
namespace {

using Tests = std::vector<ABTest::Test>;

// Only the presence of this key counts, not its value.
constexpr std::string_view OptOutKey = "Kelvo.ABTests.DisableTestsForUser";
constexpr std::string_view KnownTestsKey = "ABTest.KnowTests";
constexpr std::string_view LastSavedHashKey = "Kelvo.ABTests.DefaultSerializer.LastSavedHash";

// The optional keeps a document without a test list apart from one whose list is empty.
struct RunningTests {
    std::optional<Tests> tests;

    void Fields(auto& field) { field("tests", tests); }
};

class DefaultConfig final : public ABTest::IConfig {
public:
    std::optional<Tests> Get() override { return _remote.Get<RunningTests>("KelvoABTests")->tests; }
    const Event<>& Updated() override { return _remote.Changed(); }

    void AddCustomParameters(std::shared_ptr<const NameValues> parameters, bool force) override {
        Service<RemoteConfig>().AddCustomParameters(std::move(parameters));
        // Comes after the parameters are handed over, so that the forced update can carry them.
        if (force) Service<RemoteConfig>().ForceUpdate();
    }

private:
    RemoteConfigWrapper _remote;
};

/// Sends each distinct event once per install.
class DefaultLogger final : public ABTest::IAnalyticsLogger {
public:
    void LogEvent(const std::string& name, const Json& parameters) override {
        // The key joins the event name and its parameter values, so a new version or group of a
        // test counts as a new event.
        std::string key = "ABTestLogEvent" + name;
        for (const auto& parameter : ToEventParameters(parameters)) key += parameter.second;
        if (Service<Preferences>().HasKey(key)) return;
        Service<Preferences>().SetInt(key, 1);
        Analytics::LogEvent(name, parameters);
    }
};

}  // namespace

// Keeps the list as Base64 of JSON text. It holds the owner rather than the second store, because
// that store may be registered later.
class ABTest::DefaultSerializer final : public ITestSerializer {
public:
    explicit DefaultSerializer(const ABTest& owner) : _owner(owner) {}

    void Save(const Tests& tests) override {
        Service<Preferences>().SetString(KnownTestsKey, Crypto::ToBase64(ToJsonText(tests)));
        // RegisterTestSaver compares this hash with that of a second store to see whether the two
        // differ.
        Service<Preferences>().SetInt(LastSavedHashKey, CalculateHash(tests));
    }

    Tests Load() override {
        const std::string stored = Service<Preferences>().GetString(KnownTestsKey);
        if (stored.empty()) return {};
        try {
            return FromJsonText<Tests>(Crypto::FromBase64(stored).value_or(""));
        } catch (const JsonError&) {
            // Text that does not parse is dropped, along with the second store's content, and the
            // install starts again from an empty list.
            Clear();
            return {};
        }
    }

    void Clear() override {
        Service<Preferences>().DeleteKey(KnownTestsKey);
        if (_owner._localSerializer) _owner._localSerializer->Clear();
    }

private:
    const ABTest& _owner;
};

// Gives, for example, "speed:2=(undef)" for a test without a group. CalculateHash is built on this
// text, so a change of state alone does not alter the hash.
std::string ABTest::Test::ToString() const {
    return fmt::format("{}:{}={}", name, version, FormatedGroup());
}

// Takes a copy because it sorts; the sort by name is what makes the hash independent of order.
int32_t ABTest::CalculateHash(Tests tests) {
    std::ranges::sort(tests, {}, &Test::name);
    std::string text;
    for (const Test& test : tests) text += test.ToString();
    return TextHash(text);
}

ABTest::ABTest()
    : _config(std::make_shared<DefaultConfig>()), _serializer(std::make_shared<DefaultSerializer>(*this)) {}

void ABTest::Initialize(std::shared_ptr<IConfig> config, std::shared_ptr<ITestSerializer> serializer,
                        std::shared_ptr<IAnalyticsLogger> logger) {
    _config = config ? std::move(config) : std::make_shared<DefaultConfig>();
    _serializer = serializer ? std::move(serializer) : std::make_shared<DefaultSerializer>(*this);
    _logger = logger ? std::move(logger) : std::make_shared<DefaultLogger>();
    // Subscribed only after all three collaborators are set, as ConfigUpdated uses each of them.
    _onUpdated = _config->Updated().Subscribe([this] { ConfigUpdated(); });
    // Tells the service of the tests remembered from earlier runs, without forcing an update.
    Send(_serializer->Load(), false);
}

Tests ABTest::GetTests() const {
    return _config->Get().value_or(Tests());
}

void ABTest::DisableNewTests() {
    Service<Preferences>().SetInt(OptOutKey, 1);
}

void ABTest::ResetDisableNewTests() {
    Service<Preferences>().DeleteKey(OptOutKey);
}

// An unknown test is added as version 1 and burned to -1, so the refusal is on record before the
// service offers it. A known version 3 becomes -3, and a second call leaves it at -3.
void ABTest::DisableSpecificTest(const std::string& name) {
    Tests known = _serializer->Load();
    const auto found = std::ranges::find(known, name, &Test::name);
    (found != known.end() ? *found : known.emplace_back(Test{.name = name, .version = 1})).Burn();
    _serializer->Save(known);
    Send(known, false);
}

void ABTest::RegisterTestSaver(std::shared_ptr<ITestSerializer> store) {
    if (!store) throw std::invalid_argument("The test store must not be null");
    _localSerializer = std::move(store);
    const Tests tests = _localSerializer->Load();
    // Forces an update only when the second store's names, versions or groups differ from the last
    // saved list.
    if (CalculateHash(tests) != Service<Preferences>().GetInt(LastSavedHashKey)) Send(tests, true);
}

// A document without a test list changes nothing. Known tests that the list no longer mentions are
// kept.
void ABTest::ConfigUpdated() {
    const auto running = _config->Get();
    if (!running) return;

    Tests known = _serializer->Load();
    const size_t knownBefore = known.size();
    for (Test test : *running) {
        if (const auto found = std::ranges::find(known, test.name, &Test::name); found != known.end()) {
            *found = std::move(test);
            // A known test takes over the document's entry as it stands; the opt-out below applies
            // to new tests only.
            continue;
        }
        // A refused test is still recorded, with a negative version, so the service hears of the
        // refusal.
        if (Service<Preferences>().HasKey(OptOutKey)) test.Burn();
        known.push_back(std::move(test));
    }
    _serializer->Save(known);

    for (const Test& test : known) {
        // Burned tests have a negative version and are skipped here, though Send still passes them
        // on.
        if (!test.IsTrackable()) continue;
        _logger->LogEvent(
            "ABTestAttribution",
            Json::Object({{"name", test.name}, {"version", test.version}, {"group", test.FormatedGroup()}}));
    }
    // Forces only when a test was added: two known and one new make 3 > 2. The update that follows
    // finds nothing new, which ends the cycle.
    Send(known, known.size() > knownBefore);
}

// Refills the shared list in place, so whoever holds the pointer sees the new content. Version -2
// of "speed" becomes "abt[speed]" with the value "-2"; finished tests are left out.
void ABTest::Send(const Tests& known, bool force) {
    _parameters->clear();
    for (const Test& test : known) {
        if (test.IsFinished()) continue;
        _parameters->emplace_back(fmt::format("abt[{}]", test.name), std::to_string(test.version));
    }
    _config->AddCustomParameters(_parameters, force);
}

}  // namespace velkor
