#pragma once

#include <memory>
#include <vector>

#include "engine/core/event.h"
#include "engine/io/http.h"
#include "engine/io/json.h"

namespace velkor {

/// Remembers the A/B tests that this install has been put in, tells the remote-configuration service of them,
/// and reports each assignment to analytics once. Reach it as `Service<ABTest>()`.
class ABTest {
public:
    struct Test {
        std::string name;
        std::string group;
        int version = 0;  ///< negative when this install refuses the test
        std::string state;

        bool IsFinished() const { return state == "finished"; }
        bool IsTrackable() const { return !IsFinished() && state != "noanalytics" && version > 0; }
        std::string FormatedGroup() const { return group.empty() ? "(undef)" : group; }
        std::string ToString() const;

        /// Refuses the test.
        void Burn() {
            if (version >= 1) version = -version;
        }

        void Fields(auto& field) {
            field("name", name);
            field("group", group);
            field("version", version);
            field("state", state);
        }
    };

    /// The service's side: the running tests, and the way to tell it which we know.
    class IConfig {
    public:
        virtual ~IConfig() = default;
        /// Nothing when the document lists no tests.
        virtual std::optional<std::vector<Test>> Get() = 0;
        virtual const Event<>& Updated() = 0;
        virtual void AddCustomParameters(std::shared_ptr<const NameValues> parameters, bool force) = 0;
    };

    /// A store of the known tests.
    class ITestSerializer {
    public:
        virtual ~ITestSerializer() = default;
        virtual void Save(const std::vector<Test>& tests) = 0;
        virtual std::vector<Test> Load() = 0;
        virtual void Clear() = 0;
    };

    class IAnalyticsLogger {
    public:
        virtual ~IAnalyticsLogger() = default;
        virtual void LogEvent(const std::string& name, const Json& parameters) = 0;
    };

    /// The same whatever the order of the tests.
    static int32_t CalculateHash(std::vector<Test> tests);

    ABTest();

    /// Starts to follow the document. A collaborator that is not given is the default one: `RemoteConfig`,
    /// the preferences, `Analytics`.
    void Initialize(std::shared_ptr<IConfig> config = {}, std::shared_ptr<ITestSerializer> serializer = {},
                    std::shared_ptr<IAnalyticsLogger> logger = {});

    /// Those of the current document.
    std::vector<Test> GetTests() const;

    /// Tests that are already known go on.
    void DisableNewTests();
    void ResetDisableNewTests();
    void DisableSpecificTest(const std::string& name);

    /// Adds a second store, such as a cloud save. If it knows other tests than we do, they are sent.
    void RegisterTestSaver(std::shared_ptr<ITestSerializer> store);

private:
    class DefaultSerializer;

    void ConfigUpdated();
    void Send(const std::vector<Test>& known, bool force);

    std::shared_ptr<IConfig> _config;
    std::shared_ptr<ITestSerializer> _serializer;
    std::shared_ptr<ITestSerializer> _localSerializer;
    std::shared_ptr<IAnalyticsLogger> _logger;
    std::shared_ptr<NameValues> _parameters = std::make_shared<NameValues>();  ///< refilled, never replaced
    Subscription _onUpdated;
};

}  // namespace velkor
