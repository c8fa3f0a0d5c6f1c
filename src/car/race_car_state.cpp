/*
 * Passes the whole state to the wire helpers, so no field is listed here.
 */
#include "car/race_car_state.h"

#include "transport/wire_fields.h"

namespace velkor {

void RaceCarState::Serialize(INetworkWriter& writer) const {
    WriteWire(writer, *this);
}

void RaceCarState::Deserialize(INetworkReader& reader) {
    ReadWire(reader, *this);
}

}  // namespace velkor
