#pragma once

#include <algorithm>
#include <array>
#include <span>

#include "engine/core/log.h"
#include "transport/message_base.h"
#include "transport/network_reader.h"
#include "transport/network_writer.h"

namespace velkor {

/// A batch of bodies in one message, and the time at which it was sent. It drops what exceeds its capacity.
template <class T>
class NetworkMessageList final : public IMessageBase {
public:
    static constexpr size_t MaxBuffer = 30;

    NetworkMessageList() = default;
    explicit NetworkMessageList(std::span<const T> entries, float timeStamp = 0.0f) : _timeStamp(timeStamp) {
        WarnIfTooMany(entries.size());
        for (const T& entry : entries) Keep(entry);
    }

    std::span<const T> Entries() const { return std::span(_buffer).first(_count); }
    size_t Count() const { return _count; }
    const T& operator[](size_t index) const { return _buffer.at(index); }
    float TimeStamp() const { return _timeStamp; }

    void Add(const T& entry) {
        WarnIfTooMany(_count + 1);
        Keep(entry);
    }
    void Clear() { _count = 0; }

    void Serialize(INetworkWriter& writer) const override {
        writer.Write(static_cast<std::int32_t>(_count));
        for (const T& entry : Entries()) entry.Serialize(writer);
        writer.Write(_timeStamp);
    }

    /// A negative count stands for none. One that is too large runs into the end of the body.
    void Deserialize(INetworkReader& reader) override {
        Clear();
        const int count = std::max(reader.ReadInt32(), 0);
        for (int i = 0; i < count; ++i) {
            T entry;
            entry.Deserialize(reader);
            Keep(entry);
        }
        _timeStamp = reader.ReadSingle();
        WarnIfTooMany(count);
    }

private:
    static void WarnIfTooMany(size_t count) {
        if (count > MaxBuffer) Log::Warning("MAX BUFFER REACHED");
    }

    void Keep(const T& entry) {
        if (_count < MaxBuffer) _buffer[_count++] = entry;
    }

    std::array<T, MaxBuffer> _buffer{};
    size_t _count = 0;
    float _timeStamp = 0.0f;
};

}  // namespace velkor
