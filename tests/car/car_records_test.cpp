/*
 * Pins the byte layout of UserInput and CarState, and the check that refuses wild inputs.
 * CountingBody makes a body in which each float's value is its own word index; ExpectWireLayout
 * reads it into a record and writes the record back, so the expected field values are also the
 * fields' places on the wire.
 */
#include <cstring>

#include <gmock/gmock.h>

#include "car/state/car_state.h"
#include "car/state/user_input.h"
#include "transport/network_reader.h"
#include "transport/network_writer.h"

namespace velkor {
namespace {

/// A body whose tick is 7 and whose floats count up from 1.
Bytes CountingBody(std::size_t size) {
    KcpNetworkWriterWrapper writer;
    writer.Write(std::uint32_t{7});
    for (std::size_t i = 1; i < size / 4; ++i) writer.Write(static_cast<float>(i));
    return writer.ToArray();
}

// Both directions are compared with fixed bytes, because a plain round trip would also pass if
// Serialize and Deserialize swapped the same two fields.
template <class Record>
void ExpectWireLayout(const Record& expected) {
    const Bytes body = CountingBody(Record::WireSize);
    KcpNetworkReaderWrapper reader(body);
    Record read;
    read.Deserialize(reader);
    EXPECT_EQ(read, expected);

    KcpNetworkWriterWrapper writer;
    expected.Serialize(writer);
    EXPECT_EQ(writer.ToArray(), body);
}

TEST(CarRecords, UserInputHasItsWireLayout) {
    ExpectWireLayout(UserInput{.tick = 7,
                               .thrust = 1,
                               .steeringAngle = 2,
                               .brakeIntensity = 3,
                               .rubberBandFactor = 4,
                               .statsFactor = {14, 15, 16, 17, 18},
                               .slipStreamingFactor = 19,
                               .timeStamp = 20,
                               .positionOffset = {5, 6, 7},
                               .velocityOffset = {8, 9, 10},
                               .angVelOffset = {11, 12, 13}});
}

TEST(CarRecords, CarStateHasItsWireLayoutWithAnotherFactorOrder) {
    // A value times 4 is the field's byte offset: latency, 14, starts at byte 56. The five stats
    // factors lie on the wire in the order third, fourth, first, second, fifth, whereas UserInput
    // keeps them in sequence.
    ExpectWireLayout(CarState{.tick = 7,
                              .position = {1, 2, 3},
                              .velocity = {4, 5, 6},
                              .eulerAngles = {7, 8, 9},
                              .angularVelocity = {10, 11, 12},
                              .steeringAngle = 13,
                              .thrust = 15,
                              .breakIntensity = 16,
                              .slipStreamingFactor = 18,
                              .rubberBandFactor = 17,
                              .latency = 14,
                              .timestamp = 19,
                              .statsFactor = {22, 23, 20, 21, 24}});
}

TEST(CarRecords, AnInputIsImplausibleWhicheverValueIsWild) {
    KcpNetworkWriterWrapper writer;
    const UserInput honest{.tick = 1, .thrust = 1, .steeringAngle = -25, .velocityOffset = {20, 0, -30}};
    honest.Serialize(writer);
    ASSERT_TRUE(honest.IsPlausible());

    // Starts after the tick, which is no float. Each pass spoils one value in a new copy of the
    // plausible body, so an input that gets through points to that value alone.
    for (std::size_t offset = 4; offset < UserInput::WireSize; offset += 4) {
        for (const float wild : {std::nanf(""), Infinity, 1e6f, -1e6f}) {
            // The last word is the time stamp, where a finite value, however large, isn't expected
            // to be refused.
            const bool isTimeStamp = offset == UserInput::WireSize - 4;
            if (isTimeStamp && IsFinite(wild)) continue;
            Bytes body = writer.ToArray();
            std::memcpy(&body[offset], &wild, sizeof wild);
            KcpNetworkReaderWrapper reader(body);
            UserInput input;
            input.Deserialize(reader);
            EXPECT_FALSE(input.IsPlausible()) << wild << " at byte " << offset;
        }
    }
}

}  // namespace
}  // namespace velkor
