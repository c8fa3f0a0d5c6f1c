#pragma once

#include <vector>

#include "foundation/unique_id.h"
#include "transport/network_reader.h"
#include "transport/network_writer.h"

/// An id on the wire is its 16 bytes in the order of its text. A list of ids has an int32 count before it.
namespace velkor::UniqueIdNetExtensions {

inline void Write(INetworkWriter& writer, const UniqueId& id) {
    writer.Write(ByteView(id.ToByteArray()));
}

inline UniqueId ReadUniqueId(INetworkReader& reader) {
    return UniqueId::FromBytes(reader.ReadView(UniqueId::Size));
}

inline void WriteUniqueIds(INetworkWriter& writer, std::span<const UniqueId> ids) {
    writer.Write(static_cast<std::int32_t>(ids.size()));
    for (const UniqueId& id : ids) Write(writer, id);
}

/// Reads into `ids`, keeping their capacity.
inline void ReadUniqueIds(INetworkReader& reader, std::vector<UniqueId>& ids) {
    ids.resize(reader.ReadCount(UniqueId::Size));
    for (UniqueId& id : ids) id = ReadUniqueId(reader);
}

}  // namespace velkor::UniqueIdNetExtensions
