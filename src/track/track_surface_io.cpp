/*
 * Reads and writes a grid of surface ids in the binary stream format of .NET's BinaryFormatter,
 * and looks up cells in it. Loading has three outcomes: a grid, nothing when the stream holds some
 * other kind of object, or a SurfaceStreamError when it is malformed. The read helpers share one
 * StreamReader and must run in the order of the stream, which Serialize mirrors.
 */
#include "track/track_surface_io.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "engine/io/files.h"

namespace velkor {
namespace {

/// Beyond any grid's cells.
constexpr float FarCoordinate = 1e6f;

/// The nearest whole number, halves to the even one, as RoundToInt gives, without its call into the library
/// that every wheel's every step would make: adding 1.5 times 2^52 leaves no bits below the point, and
/// rounds as the processor does. Only for magnitudes far below 2^51.
double RoundHalfToEven(double value) {
    constexpr double Shift = 0x1.8p52;
    // 2.5 gives 2 and 3.5 gives 4. This relies on the default rounding mode and on the compiler
    // keeping both operations; options that let it reorder floating-point sums could reduce them
    // to the plain value.
    return (value + Shift) - Shift;
}

// The byte that opens each record. The numbers belong to the format, so they cannot be renumbered.
enum Record : std::uint8_t {
    StreamHeader = 0,
    ClassWithMembersAndTypes = 5,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ArraySinglePrimitive = 15,
};

/// The other records that a stream's root can be: classes, a string and arrays.
constexpr std::array<std::uint8_t, 8> OtherRootRecords{2, 3, 4, 6, 7, 15, 16, 17};

constexpr std::uint8_t Int32Type = 8;
constexpr std::uint8_t ByteType = 2;

// Written but not compared: on reading, library names are skipped, while the class name must match
// exactly.
constexpr std::string_view LibraryName = "VelkorDrelm, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
constexpr std::string_view ClassName = "TrackSurfaceIO+MatrixInfo";
constexpr std::array<std::string_view, 4> MemberNames{"id", "Columns", "Rows", "Matrix"};
/// Three primitives and a primitive array; then the primitive type of each.
constexpr std::array<std::uint8_t, 8> MemberTypes{0, 0, 0, 7, Int32Type, Int32Type, Int32Type, ByteType};

void Require(bool condition, const char* problem) {
    if (!condition) throw SurfaceStreamError(std::string("Bad surface grid: ") + problem);
}

class StreamReader {
public:
    explicit StreamReader(std::span<const std::uint8_t> bytes) : _rest(bytes) {}

    // The other reads all go through here, so this one check bounds them. The result is a view
    // into the caller's buffer, not a copy.
    std::span<const std::uint8_t> Bytes(std::uint64_t count) {
        Require(count <= _rest.size(), "the stream ends early");
        const auto bytes = _rest.first(count);
        _rest = _rest.subspan(count);
        return bytes;
    }

    std::uint8_t Byte() { return Bytes(1)[0]; }

    std::int32_t Int32() {
        std::uint32_t value = 0;
        // The lowest byte comes first: 2C 01 00 00 is 44 + 256 = 300.
        for (int shift = 0; shift < 32; shift += 8) value |= std::uint32_t{Byte()} << shift;
        return static_cast<std::int32_t>(value);
    }

    /// Its length comes first, seven bits to a byte.
    std::string_view Text() {
        std::uint64_t length = 0;
        for (int shift = 0, more = 1; more; shift += 7) {
            // Allows five bytes, at shifts 0 to 28. The top bit of each says that another follows:
            // AC 02 is 44 + (2 << 7) = 300.
            Require(shift <= 28, "a text is too long");
            const std::uint8_t byte = Byte();
            length |= std::uint64_t{byte & 0x7Fu} << shift;
            more = byte & 0x80;
        }
        const auto bytes = Bytes(length);
        return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
    }

private:
    std::span<const std::uint8_t> _rest;
};

struct StreamWriter {
    std::vector<std::uint8_t> bytes;

    void Byte(std::uint8_t value) { bytes.push_back(value); }
    void Bytes(const auto& values) { bytes.insert(bytes.end(), values.begin(), values.end()); }

    void Int32s(std::initializer_list<std::int32_t> values) {
        // Taken as unsigned, so that a negative number is split by its bits: -1 becomes four bytes
        // of FF.
        for (const std::uint32_t value : values) {
            for (int shift = 0; shift < 32; shift += 8) Byte(value >> shift & 0xFF);
        }
    }

    /// Shorter than 128 bytes.
    void Text(std::string_view text) {
        // From 128 on, the top bit of this single byte would announce a second length byte.
        Byte(text.size());
        Bytes(text);
    }
};

/// Returns the id of the root object.
std::int32_t ReadHeader(StreamReader& stream) {
    Require(stream.Byte() == StreamHeader, "it has no header");
    const std::int32_t rootId = stream.Int32();
    stream.Int32();
    // The && fixes the order of the two reads: major version, then minor.
    Require(stream.Int32() == 1 && stream.Int32() == 0, "its format is not version 1.0");
    return rootId;
}

/// Returns the type of the first record that is not a library.
std::uint8_t SkipLibraries(StreamReader& stream) {
    std::uint8_t record = stream.Byte();
    for (; record == BinaryLibrary; record = stream.Byte()) {
        // The id and the name are read just to get past them to the next record.
        stream.Int32();
        stream.Text();
    }
    return record;
}

void ReadMemberTable(StreamReader& stream) {
    Require(stream.Int32() == std::ssize(MemberNames), "it has the wrong number of members");
    for (const std::string_view name : MemberNames) Require(stream.Text() == name, "a member is unknown");
    Require(std::ranges::equal(stream.Bytes(MemberTypes.size()), MemberTypes), "a member has the wrong type");
    // The id of the class's library, which is not needed.
    stream.Int32();
}

std::optional<std::vector<std::uint8_t>> ReadMatrix(StreamReader& stream) {
    std::uint8_t record = stream.Byte();
    if (record == ObjectNull) return std::nullopt;

    std::optional<std::int32_t> reference;
    // The cells may stand in the object itself or be referred to by id, with the array following
    // at once. Serialize writes the second form.
    if (record == MemberReference) {
        reference = stream.Int32();
        record = stream.Byte();
    }
    Require(record == ArraySinglePrimitive, "the cells are not an array");
    const std::int32_t arrayId = stream.Int32();
    const std::int32_t length = stream.Int32();
    // Without a reference the array's id is compared with itself and passes.
    Require(reference.value_or(arrayId) == arrayId, "the reference to the cells leads nowhere");
    // The sign is tested before the length becomes an unsigned count, where -1 would be huge.
    Require(length >= 0 && stream.Byte() == ByteType, "the cells are not bytes");
    const auto cells = stream.Bytes(length);
    // Copied, as the view lasts no longer than the caller's buffer.
    return std::vector(cells.begin(), cells.end());
}

}  // namespace

int MatrixInfo::SurfaceAt(Vector2 uv) const {
    // Not a NaN either.
    if (!(std::abs(uv.x) < FarCoordinate && std::abs(uv.y) < FarCoordinate)) return 0;
    // Cells are centred on whole coordinates, so -0.5 to 0.5 all fall into column 0.
    const int column = static_cast<int>(RoundHalfToEven(uv.x));
    const int row = static_cast<int>(RoundHalfToEven(uv.y));
    if (!matrix || column < 0 || column >= columns || row < 0 || row >= rows) return 0;
    // Row by row: with 10 columns, column 3 of row 2 is cell 23. The product is taken in size_t so
    // that a large grid does not overflow an int.
    const std::size_t cell = column + static_cast<std::size_t>(row) * columns;
    // The cells may be fewer than columns times rows; those that are missing read as 0.
    return cell < matrix->size() ? (*matrix)[cell] : 0;
}

MatrixInfo MatrixInfo::Clone() const {
    return {id + 1, columns, rows, matrix};
}

std::optional<MatrixInfo> TrackSurfaceIO::LoadTrackSurface(std::span<const std::uint8_t> bytes) {
    StreamReader stream(bytes);
    const std::int32_t rootId = ReadHeader(stream);
    const std::uint8_t record = SkipLibraries(stream);
    // These are valid streams of something else, so they give nothing rather than an error; a
    // record outside the list fails in the next check.
    if (std::ranges::count(OtherRootRecords, record) > 0) return std::nullopt;
    Require(record == ClassWithMembersAndTypes, "it holds no object");
    Require(stream.Int32() == rootId, "its first object is not the root");
    if (stream.Text() != ClassName) return std::nullopt;

    ReadMemberTable(stream);
    // The braces matter: they evaluate the reads from left to right, in the order of the stream.
    // Arguments in parentheses would have no fixed order.
    MatrixInfo grid{stream.Int32(), stream.Int32(), stream.Int32(), ReadMatrix(stream)};
    Require(stream.Byte() == MessageEnd, "it has no end");
    return grid;
}

std::optional<MatrixInfo> TrackSurfaceIO::LoadTrackSurface(const std::filesystem::path& path) {
    if (!Files::Exists(path)) return std::nullopt;
    // Must outlive the call below, which reads through a view of it.
    const std::string bytes = Files::Read(path);
    return LoadTrackSurface(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::vector<std::uint8_t> TrackSurfaceIO::Serialize(const MatrixInfo& grid) {
    constexpr std::int32_t RootId = 1, LibraryId = 2, ArrayId = 3, NoHeaders = -1;

    StreamWriter stream;
    stream.Byte(StreamHeader);
    stream.Int32s({RootId, NoHeaders, 1, 0});

    stream.Byte(BinaryLibrary);
    stream.Int32s({LibraryId});
    stream.Text(LibraryName);

    stream.Byte(ClassWithMembersAndTypes);
    stream.Int32s({RootId});
    stream.Text(ClassName);
    stream.Int32s({std::ssize(MemberNames)});
    for (const std::string_view name : MemberNames) stream.Text(name);
    stream.Bytes(MemberTypes);
    // The library id closes the class record; the values follow in the order of MemberNames.
    stream.Int32s({LibraryId, grid.id, grid.columns, grid.rows});

    if (grid.matrix) {
        // The reference comes first and its array right after, before the end record, as
        // ReadMatrix expects.
        stream.Byte(MemberReference);
        stream.Int32s({ArrayId});
        stream.Byte(ArraySinglePrimitive);
        stream.Int32s({ArrayId, static_cast<std::int32_t>(grid.matrix->size())});
        stream.Byte(ByteType);
        stream.Bytes(*grid.matrix);
    } else {
        stream.Byte(ObjectNull);
    }
    stream.Byte(MessageEnd);
    // A member of a local is not moved on return by itself, so without std::move the bytes would
    // be copied.
    return std::move(stream.bytes);
}

void TrackSurfaceIO::SaveTrackSurface(const std::filesystem::path& path, const MatrixInfo& grid) {
    // The stream is complete before the file is touched, so a failure here leaves the old file as
    // it was.
    const std::vector<std::uint8_t> bytes = Serialize(grid);
    Files::Replace(path, {reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

}  // namespace velkor
