// Feeds any bytes to the frame reader, in pieces of any size. The frames that it gives must encode to the
// very bytes that they came from, and be the same as when the bytes arrive in one piece.

#include <cstdlib>

#include "platform/metagame_link/frame.h"
#include "platform/network/datagram_socket.h"

namespace velkor::mirabo {
namespace {

/// The frames encoded again, and whether the stream was then refused.
std::pair<std::string, bool> ReadAndEncode(std::string_view stream, size_t pieceBytes) {
    FrameReader reader;
    std::string encoded;
    try {
        for (size_t at = 0; at < stream.size(); at += pieceBytes) {
            reader.Append(stream.substr(at, pieceBytes));
            while (const auto frame = reader.Next()) encoded += frame->Encode();
        }
    } catch (const SocketError&) {
        return {encoded, true};
    }
    return {encoded, false};
}

}  // namespace
}  // namespace velkor::mirabo

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    using velkor::mirabo::ReadAndEncode;
    if (size < 2) return 0;
    const std::string_view stream(reinterpret_cast<const char*>(data + 1), size - 1);
    const auto whole = ReadAndEncode(stream, stream.size());
    if (ReadAndEncode(stream, data[0] + 1u) != whole) std::abort();
    if (!stream.starts_with(whole.first)) std::abort();
    return 0;
}
