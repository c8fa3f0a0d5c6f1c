/*
 * Feeds a small hand-made record to a MatchPlaybackClient and notes at which step each message
 * comes out. The opening PrepareMatch arrives after Connect, while the later messages wait for the
 * test's own calls to FixedStep.
 */
#include "net/record/match_playback_client.h"

#include "net/messages/gameplay_messages.h"
#include "net/messages/gameplay_msg.h"
#include "tests/engine/scene/world_test_base.h"

namespace velkor {
namespace {

using testing::ElementsAre;
using MatchPlaybackClientTest = WorldTest;

RecordedMessageBase Emoji(std::uint32_t tick, int emojiId) {
    EmojiMessage emoji;
    emoji.emojiId = emojiId;
    return {tick, GameplayMsg::Emoji, EncodedBody(emoji)};
}

TEST_F(MatchPlaybackClientTest, PlaysEachMessageAtItsStepAndReportsARecordWithoutAnEnd) {
    const EncodedBody prepare{PrepareMatchMessage()};
    const auto data = std::make_shared<MatchPlaybackClientData>();
    // Ticks must match the steps at which messages are played: two share tick 3, to show that both
    // come out in the same step and in order. The second PrepareMatch must not reach the handler.
    data->received = {{0, GameplayMsg::PrepareMatch, prepare},
                      Emoji(1, 10),
                      {2, GameplayMsg::PrepareMatch, prepare},
                      Emoji(3, 20),
                      Emoji(3, 30)};

    MatchPlaybackClient playback(data, nullptr);
    int step = 0;
    int matches = 0;
    int errors = 0;
    std::vector<std::pair<int, int>> played;
    playback.On<PrepareMatchMessage>(GameplayMsg::PrepareMatch, [&](const auto&) { ++matches; });
    playback.On<EmojiMessage>(GameplayMsg::Emoji,
                              [&](const auto& emoji) { played.emplace_back(step, emoji.emojiId); });
    playback.OnErrorHandler().Connect([&](int) { ++errors; });

    playback.Connect("", 0, [] {}, nullptr);
    Step(5);
    EXPECT_EQ(matches, 1);
    // The handler reads step through its capture, so the loop uses that same variable and does not
    // declare its own.
    for (step = 1; step <= 10; ++step) playback.FixedStep();
    EXPECT_THAT(played, ElementsAre(std::pair(1, 10), std::pair(3, 20), std::pair(3, 30)));
    EXPECT_EQ(matches, 1);
    EXPECT_EQ(errors, 0);

    // Goes on from step 11. The last message was at tick 3, and the missing end is reported once,
    // somewhere between steps 11 and 200.
    for (; step <= 200; ++step) playback.FixedStep();
    EXPECT_EQ(errors, 1);
}

}  // namespace
}  // namespace velkor
