/*
 * Maps C++ records to JSON and back through their Fields methods, which hand each key and member
 * to a visitor; reading and writing share that one list. The tests compare exact text, so key
 * order, number format and error wording are part of what is fixed here. Kart gathers the
 * supported kinds of field in one record, and smaller records cover property names. The last tests
 * turn to the parser itself and to the enum name tables.
 */
#include <array>
#include <map>
#include <set>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/core/ordered_map.h"
#include "engine/io/json_mapping.h"
#include "engine/math/color.h"
#include "engine/math/vector.h"

namespace velkor {
namespace {

// The gap between 0 and 4 gives the tests numbers that fit the type but have no name.
enum class Compound : std::uint8_t { Soft, Hard = 4 };
VELKOR_ENUM_NAMES(Compound, Soft, Hard);

struct Wheel {
    enum class Side { Left, Right };
    friend VELKOR_ENUM_NAMES(Side, Left, Right);

    Side side = Side::Left;
    float radius = 0.3f;
    std::uint8_t nuts = 5;

    // The order of these calls is the order of the keys in the written text.
    void Fields(auto& field) {
        field("side", side);
        field("radius", radius);
        field("nuts", nuts);
    }
};

// The defaults matter: they show which fields a text left untouched.
struct Kart {
    std::string name = "unnamed";
    std::vector<Wheel> wheels;
    OrderedMap<Compound, int> stock;
    std::map<int, std::vector<bool>> lights;
    std::optional<std::int64_t> price;
    std::shared_ptr<const Wheel> spare;
    std::array<double, 2> size{};
    std::set<std::string> tags;
    Json extra;

    void Fields(auto& field) {
        field("name", name);
        field("wheels", wheels);
        field("stock", stock);
        field("lights", lights);
        field("price", price);
        field("spare", spare);
        field("size", size);
        field("tags", tags);
        field("extra", extra);
    }
};

TEST(JsonMapping, RoundTripsEveryKindOfFieldInOrder) {
    // The keys stand in the order of Fields, since the result is compared as text. The price is
    // 2^53 + 1, which a double cannot hold, so a detour through double would change it. Hard comes
    // before Soft to show that the map keeps insertion order instead of sorting by value.
    const std::string text =
        R"({"name":"a\"é","wheels":[{"side":"Right","radius":0.1,"nuts":4}],"stock":{"Hard":2,"Soft":1},)"
        R"("lights":{"-3":[true,false]},"price":9007199254740993,"spare":{"side":"Left","radius":2.0,"nuts":0},)"
        R"("size":[1.5,2.25],"tags":["red"],"extra":{"z":[],"a":null}})";
    EXPECT_EQ(ToJsonText(FromJsonText<Kart>(text)), text);
    EXPECT_EQ(Json::Parse(Json::Parse(text).Dump(2)), Json::Parse(text));

    // Text is written straight, without a tree: it must be what the tree would print, for what the text above
    // leaves out too.
    Kart bare;
    // Side has no name for 7, 255 is the largest value nuts can hold, and 1e-7f is small enough to
    // call for an exponent.
    bare.wheels.push_back({static_cast<Wheel::Side>(7), 1e-7f, 255});
    // 2 lies between Soft and Hard, so the key has to be written without a name.
    bare.stock[static_cast<Compound>(2)] = -1;
    bare.tags = {"tab\t", "ü"};
    bare.extra = Json::Object({{"k\"ey", 0.5}});
    for (const Kart& kart : {FromJsonText<Kart>(text), bare})
        EXPECT_EQ(ToJsonText(kart), ToJson(kart).Dump());
}

TEST(JsonMapping, ReadsOverWhatIsThere) {
    Kart kart{.wheels = {{}}, .price = 3, .size = {1, 2}, .tags = {"old"}};
    ReadJson(Json::Parse(R"({"Name":"x","wheels":null,"price":"","size":null,"tags":["new"],
                             "stock":{"4":2.5,"Soft":3.5}})"),
             kart);
    // Kart declares no settable properties, so the capitalised key matches nothing.
    EXPECT_EQ(kart.name, "unnamed");
    // null empties the vector, but leaves the fixed-size array below as it was.
    EXPECT_TRUE(kart.wheels.empty());
    EXPECT_FALSE(kart.price);
    EXPECT_EQ(kart.size[1], 2);
    EXPECT_EQ(kart.tags, std::set<std::string>{"new"});
    // The key "4" is taken as the number of Hard. Halves round to the even neighbour: 2.5 becomes
    // 2 and 3.5 becomes 4.
    EXPECT_EQ(*FindValue(kart.stock, Compound::Hard), 2);
    EXPECT_EQ(*FindValue(kart.stock, Compound::Soft), 4);
}

/// Each field stands behind a settable property of its name in PascalCase.
struct Engine {
    // A plain true opens every field to its PascalCase key; Trailer below gives a list of names
    // instead.
    static constexpr bool SettableProperties = true;

    float mass = 0.0f;
    int cylinders = 4;

    void Fields(auto& field) {
        field("mass", mass);
        field("cylinders", cylinders);
    }
};

/// Only the mass stands behind a settable property.
struct Trailer {
    static constexpr std::array<std::string_view, 1> SettableProperties = {"mass"};

    float mass = 0.0f;
    int axles = 1;

    void Fields(auto& field) {
        field("mass", mass);
        field("axles", axles);
    }
};

TEST(JsonMapping, ARecordWithSettablePropertiesAlsoReadsThemByTheirNames) {
    EXPECT_EQ(FromJsonText<Engine>(R"({"Mass":850})").mass, 850.0f);
    const Engine both = FromJsonText<Engine>(R"({"mass":1,"Mass":2,"Cylinders":8,"cylinders":3})");
    EXPECT_EQ(both.mass, 2.0f) << "the later key wins";
    EXPECT_EQ(both.cylinders, 3);
    // Writing uses only the field's own key, whichever spelling was read.
    EXPECT_EQ(ToJsonText(both), R"({"mass":2.0,"cylinders":3})");

    const Trailer trailer = FromJsonText<Trailer>(R"({"Mass":900,"Axles":3})");
    EXPECT_EQ(trailer.mass, 900.0f);
    EXPECT_EQ(trailer.axles, 1) << "a field with no property is read by its own key alone";
}

TEST(JsonMapping, ErrorsNameTheBadField) {
    // The message starts with the path to the value: names joined by dots, indexes in brackets,
    // and no path when the root itself is wrong. 256 is one too many for a uint8, 1e60 exceeds a
    // float, and 1e19 exceeds a 64-bit signed integer.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"wheels":[{},{"side":"left"}]})", R"(wheels[1].side: unknown name "left")"},
        {R"({"spare":{"nuts":256}})", "spare.nuts: 256 is out of range"},
        {R"({"spare":{"radius":1e60}})", "spare.radius: 1e+60 is out of range"},
        {R"({"price":1e19})", "price: 1e+19 is out of range"},
        {R"({"lights":{"one":[]}})", "lights.one: expected a number, found a string"},
        {R"({"size":[1]})", "size: expected 2 items, found 1"},
        {"[]", "expected an object, found an array"},
    };
    for (const auto& [text, message] : cases) {
        try {
            FromJsonText<Kart>(text);
            // Reached only if the text was accepted.
            ADD_FAILURE() << text;
        } catch (const JsonError& error) {
            EXPECT_STREQ(error.what(), message);
        }
    }
}

TEST(JsonMapping, ReadsVectorsAndColoursInEveryForm) {
    // These fractions are exact in binary and need at most four decimals, so the comparison below
    // can ask for equality.
    const Vector3 point{1, -2.5f, 0.125f};
    EXPECT_EQ(ToJson(point).AsString(), "(1.0000, -2.5000, 0.1250)");
    for (const char* text : {"\"(1, -2.5,0.125)\"", "[1,-2.5,0.125]", R"({"z":0.125,"x":1,"y":-2.5})"}) {
        EXPECT_EQ(FromJsonText<Vector3>(text), point) << text;
    }
    for (const char* text : {"[1,2]", "[1,2,3,4]", "\"(1, 2, x)\"", "\"\"", "3"}) {
        EXPECT_THROW(FromJsonText<Vector3>(text), JsonError) << text;
    }
    for (const Json& red : {Json("#FF0000"), Json::Array({1, 0, 0}), ToJson(Color::Red)}) {
        EXPECT_EQ(FromJson<Color>(red), Color::Red);
    }
}

TEST(Json, RefusesMalformedAndBottomlessText) {
    for (const char* text : {"", "{", "{} x", "[1,]", "1e999"}) EXPECT_FALSE(Json::TryParse(text)) << text;
    // Nesting this deep must end in an error instead of using up the stack.
    EXPECT_THROW(Json::Parse(std::string(100000, '[') + std::string(100000, ']')), JsonError);
    // A repeated key takes the later value but keeps its first place.
    EXPECT_EQ(Json::Parse(R"({"a":1,"b":2,"a":3})").Dump(), R"({"a":3,"b":2})");
    // A large object too, whose keys repeat before and after it has grown large.
    std::string text = "{";
    std::string expected = "{";
    // Each entry read carries a trailing comma, which the closing piece after the loop relies on;
    // the expected text puts its commas in front. k3 is given as 3, -1 and finally 43, k30 as 30
    // and then 70, and both must stay at their original places.
    for (int key = 0; key < 40; ++key) {
        text += fmt::format(R"("k{}":{},)", key, key);
        expected += fmt::format(R"({}"k{}":{})", key > 0 ? "," : "", key,
                                key == 3    ? 43
                                : key == 30 ? 70
                                            : key);
        if (key == 5) text += R"("k3":-1,)";
    }
    text += R"("k30":70,"k3":43})";
    EXPECT_EQ(Json::Parse(text).Dump(), expected + "}");
}

TEST(EnumNames, ChecksNumbersAgainstTheTable) {
    EXPECT_EQ(EnumFromInteger<Compound>(4), Compound::Hard);
    EXPECT_FALSE(EnumFromInteger<Compound>(1));
    // 260 cut down to eight bits would be 4, which is Hard, so the range has to be checked before
    // the conversion.
    EXPECT_FALSE(EnumFromInteger<Compound>(256 + 4));
    EXPECT_EQ(EnumValues<Wheel::Side>.back(), Wheel::Side::Right);
}

}  // namespace
}  // namespace velkor
