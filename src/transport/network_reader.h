#pragma once

#include <optional>
#include <string>

#include "transport/wire_types.h"

namespace velkor {

/// Reads what `INetworkWriter` wrote. Every read is bounded: past the end it throws `WireError`.
class INetworkReader {
public:
    virtual ~INetworkReader() = default;

    std::uint8_t ReadByte();
    std::int8_t ReadSByte();
    std::int16_t ReadInt16();
    std::uint16_t ReadUInt16();
    std::int32_t ReadInt32();
    std::uint32_t ReadUInt32();
    std::int64_t ReadInt64();
    std::uint64_t ReadUInt64();
    virtual Decimal ReadDecimal();
    float ReadSingle();
    double ReadDouble();
    std::optional<std::string> ReadString();
    char16_t ReadChar();
    bool ReadBoolean();
    Bytes ReadBytes(std::size_t count);
    std::optional<Bytes> ReadBytesAndSize();
    Vector2 ReadVector2();
    Vector3 ReadVector3();
    Vector4 ReadVector4();
    Color ReadColor();
    Color32 ReadColor32();
    Quaternion ReadQuaternion();

    /// An int32 count of items that follow. Throws when it is negative or the rest of the body is too short
    /// for that many, so it is safe to reserve.
    std::size_t ReadCount(std::size_t leastBytesPerItem = 1);
    /// Like `ReadBytesAndSize`, without the copy.
    std::optional<ByteView> ReadViewAndSize();
    /// Like `ReadBytes`, without the copy.
    virtual ByteView ReadView(std::size_t count) = 0;
    /// What has not been read yet.
    virtual ByteView Unread() const = 0;
};

/// A reader over bytes that someone else owns.
class KcpNetworkReaderWrapper : public INetworkReader {
public:
    KcpNetworkReaderWrapper() = default;
    explicit KcpNetworkReaderWrapper(ByteView bytes) : _unread(bytes) {}
    explicit KcpNetworkReaderWrapper(Bytes&&) = delete;

    void SetReader(ByteView bytes) { _unread = bytes; }
    ByteView ReadView(std::size_t count) final;
    ByteView Unread() const final { return _unread; }

private:
    ByteView _unread;
};

}  // namespace velkor
