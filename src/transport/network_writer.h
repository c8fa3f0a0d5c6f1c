#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "transport/wire_types.h"

namespace velkor {

/// Writes the fields of a message body, little-endian. The type of the argument chooses the encoding.
class INetworkWriter {
public:
    virtual ~INetworkWriter() = default;

    void Write(char16_t value);
    void Write(std::uint8_t value);
    void Write(std::int8_t value);
    void Write(std::int16_t value);
    void Write(std::uint16_t value);
    void Write(std::int32_t value);
    void Write(std::uint32_t value);
    void Write(std::int64_t value);
    void Write(std::uint64_t value);
    void Write(float value);
    void Write(double value);
    void Write(bool value);
    virtual void Write(const Decimal& value);

    /// Throws `WireError` for more than `MaxWireStringBytes`.
    void Write(std::string_view text);
    void Write(const std::string& text) { Write(std::string_view(text)); }
    void Write(const char* text) { Write(std::string_view(text)); }
    void Write(const std::optional<std::string>& text);

    /// Raw bytes, without a length.
    void Write(ByteView bytes) { Append(bytes); }
    void WriteBytesAndSize(std::optional<ByteView> bytes);

    void Write(const Vector2& value);
    void Write(const Vector3& value);
    void Write(const Vector4& value);
    void Write(const Color& value);
    void Write(Color32 value);
    void Write(const Quaternion& value);

private:
    virtual void Append(ByteView bytes) = 0;
};

/// A writer over a buffer that grows, and keeps its capacity from one message to the next.
class KcpNetworkWriterWrapper : public INetworkWriter {
public:
    void Reset() { _bytes.clear(); }
    /// Valid until the next write.
    ByteView Written() const { return _bytes; }
    Bytes ToArray() const { return _bytes; }

private:
    void Append(ByteView bytes) final;

    Bytes _bytes;
};

}  // namespace velkor
