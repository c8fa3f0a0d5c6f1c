/*
 * Both directions go through MatchSetupInfo::Wire, so its field order alone sets the layout.
 */
#include "race/match/match_setup_info.h"

#include "transport/wire_fields.h"

namespace velkor {

void MatchSetupInfo::Serialize(INetworkWriter& writer) const {
    WriteWire(writer, *this);
}

void MatchSetupInfo::Deserialize(INetworkReader& reader) {
    ReadWire(reader, *this);
}

}  // namespace velkor
