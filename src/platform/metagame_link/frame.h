#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

/// The connection between the game and its metagame server; docs/metagame-link.md describes it.
namespace velkor::mirabo {

inline constexpr uint32_t ProtocolVersion = 1;

/// One message of the link.
struct Frame {
    enum class Kind : uint8_t { Handshake = 1, Welcome, Request, Reply, Error, Push, Heartbeat, Kick };

    /// Of what follows the length.
    static constexpr size_t MaxBytes = 1 << 20;
    static constexpr size_t MaxRouteBytes = 255;

    Kind kind = Kind::Heartbeat;
    uint32_t id = 0;  ///< of a request; in a handshake, the protocol's version
    std::string route;
    std::string body;

    bool Fits() const;
    /// The same for a frame of these texts.
    static bool Fits(std::string_view route, std::string_view body);
    /// Throws `std::length_error` unless it fits.
    std::string Encode() const;
    /// Appends what `Encode` gives; throws as it does, having appended nothing.
    void EncodeTo(std::string& bytes) const;
    /// The same for a frame of these parts, made of nothing but the bytes.
    static void EncodeTo(std::string& bytes, Kind kind, uint32_t id, std::string_view route,
                         std::string_view body);

    bool operator==(const Frame&) const = default;
};

/// Cuts a stream of bytes into frames, however it was split on the way.
class FrameReader {
public:
    void Append(std::string_view bytes);

    /// None while the next frame is incomplete. Throws `SocketError` for a stream that is no frames, and does
    /// so as soon as it has read a bad length.
    std::optional<Frame> Next();
    /// The same into a frame that may be reused, whose texts keep their room: false while incomplete.
    bool Next(Frame& frame);

    /// Of frames not yet whole: the memory that the stream holds.
    size_t Unfinished() const { return _bytes.size() - _consumed; }
    /// Forgets the unfinished frame, and its memory.
    void Clear() {
        std::string().swap(_bytes);
        _consumed = 0;
    }

private:
    std::string _bytes;
    size_t _consumed = 0;
};

/// Why a request failed: the body of an error frame.
struct MiraboError {
    std::string code;
    std::string msg;
    std::map<std::string, std::string> metadata;

    void Fields(auto& field) {
        field("code", code);
        field("msg", msg);
        field("metadata", metadata);
    }
};

}  // namespace velkor::mirabo
