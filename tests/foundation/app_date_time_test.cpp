/*
 * Drives the app's clock against a fake device and a fake web service, and once against an SNTP
 * server on a loopback socket. The fixture advances virtual frames and the tests compare the app's
 * time with the device's, mostly through Lead. A sync needs UseWebService first, since SyncAhead
 * only supplies the answer. The last test hands damaged packets straight to the parser, without a
 * world.
 */
#include "foundation/time/app_date_time.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "engine/io/preferences.h"
#include "foundation/module_data.h"
#include "foundation/time/time_services.h"
#include "tests/engine/io/fake_http_client.h"
#include "tests/engine/scene/world_test_base.h"
#include "tests/platform/system/fake_device.h"

namespace velkor {
namespace {

using Packet = std::array<uint8_t, 48>;

// In an NTP packet the transmit time starts at byte 40, as seconds followed by a binary fraction,
// whose first byte 0x80 is one half. All bytes not set here stay zero.
Packet NewYear2024AndAHalfSecond() {
    Packet reply{0x24};
    std::ranges::copy(std::array<uint8_t, 5>{0xE9, 0x3C, 0x7F, 0x00, 0x80}, reply.begin() + 40);
    return reply;
}

struct AppDateTimeTest : WorldTest {
    DateTime DeviceNow() { return Service<WallClock>().UtcNow(); }
    double Lead() { return (AppDateTime::UtcNow() - DeviceNow()).TotalSeconds(); }

    void UseWebService() {
        ModuleData::Load<TimeServiceData>().serverUrl = "http://time.test/";
        AppDateTime::Initialize();
        Step();
    }

    // Stops one frame short of the next whole second and answers with the time of that second.
    // With RealNow at 0.02, it runs 48 frames to 0.98, and the last Step lands on 1.00. Without
    // this the dropped fraction of a second would show up in Lead.
    void SyncAhead(int seconds) {
        Run(1 - std::fmod(Time::RealNow(), 1) - frameSeconds);  // the answer is taken on a whole second
        http.Answer(200, std::to_string(DeviceNow().ToUnixSeconds() + 1 + seconds));
        Step();
    }

    // Needs at least one root object, and takes the first. Tests read the clock afterwards to see
    // what outlives it.
    void Restart() { SceneObject::Roots().front()->DestroyNow(); }

    // The base class, and world with it, is constructed before these members, so the fakes have a
    // world to go into.
    FakeDevice& device = FakeDevice::Install(world);
    FakeHttpClient& http = FakeHttpClient::Install(world);
};

TEST_F(AppDateTimeTest, RunsWithTheDeviceWhenThereIsNobodyToAsk) {
    const DateTime start = AppDateTime::UtcNow();
    Run(2);
    EXPECT_TRUE(AppDateTime::Validated());
    EXPECT_EQ(AppDateTime::UtcNow(), start.AddSeconds(2));
}

TEST_F(AppDateTimeTest, StandsStillUntilAServiceAnswers) {
    UseWebService();
    const DateTime frozen = AppDateTime::UtcNow();
    http.Answer(200, "abc");
    Run(2);
    EXPECT_EQ(AppDateTime::UtcNow(), frozen);
    EXPECT_TRUE(log.Contains("Core: error while getting remote clock: failed to parse text to date abc"));

    // After the resume a good answer is accepted. Lead is still exactly 90 five seconds later, so
    // the clock now moves at the device's pace.
    world.PauseChanged(false);
    SyncAhead(90);
    Run(5);
    EXPECT_EQ(Lead(), 90);
}

TEST_F(AppDateTimeTest, TrustLastsUntilTheDeviceClockIsSet) {
    std::vector<bool> changes;
    const auto watch = AppDateTime::OnValidationChanged().Subscribe([&](bool on) { changes.push_back(on); });
    UseWebService();
    SyncAhead(90);

    Restart();
    // A shift of 9 seconds leaves the trust in place, while the 8 hours below end it and hold the
    // time at its last trusted value.
    device.bootTime = device.bootTime.AddSeconds(9);
    EXPECT_EQ(Lead(), 90);

    world.PauseChanged(true);
    const DateTime lastTrusted = AppDateTime::UtcNow();
    device.bootTime = device.bootTime.AddHours(8);
    world.PauseChanged(false);
    EXPECT_EQ(AppDateTime::UtcNow(), lastTrusted);
    Restart();
    EXPECT_EQ(AppDateTime::UtcNow(), lastTrusted);
    // Trust is reported twice and its loss once, although the clock is read again after the second
    // restart.
    EXPECT_EQ(changes, (std::vector{true, true, false}));
}

TEST_F(AppDateTimeTest, TakesTheTimeFromAnSntpServer) {
    // The address has port 0, so the system picks a free one, and getsockname reads it back for
    // the settings.
    const int server = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    auto* const peer = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof address;
    ASSERT_EQ(bind(server, peer, size), 0);
    getsockname(server, peer, &size);
    ModuleData::Load<TimeServiceData>() = {{"127.0.0.1"}, ntohs(address.sin_port)};
    AppDateTime::Initialize();

    Packet request{};
    // The socket does not block, so recvfrom fails until the request arrives and the world keeps
    // ticking meanwhile. It also stores the sender in peer, which is where the reply goes.
    ASSERT_TRUE(
        RunUntilInRealTime([&] { return request[0] || recvfrom(server, &request, 48, 0, peer, &size) > 0; }));
    EXPECT_EQ(request, Packet{0x23});
    sendto(server, NewYear2024AndAHalfSecond().data(), 48, 0, peer, size);
    ASSERT_TRUE(RunUntilInRealTime(AppDateTime::Validated));
    EXPECT_EQ(AppDateTime::UtcNow().ToString(), "2024-01-01T00:00:00.5Z");
    close(server);
}

// Each case spoils one thing in a reply: 47 bytes instead of 48, no transmit time, or the first
// byte of a request, as when a server sends the request back.
TEST(NtpClock, RefusesShortEmptyAndEchoedReplies) {
    Packet reply = NewYear2024AndAHalfSecond();
    EXPECT_FALSE(NtpClock::ParseReply(std::span(reply).first(47)));
    EXPECT_FALSE(NtpClock::ParseReply(Packet{0x24}));
    reply[0] = 0x23;
    EXPECT_FALSE(NtpClock::ParseReply(reply));
}

}  // namespace
}  // namespace velkor
