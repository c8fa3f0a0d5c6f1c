/*
 * Holds JsonReader to the behaviour of Json::Parse: for the same text both must refuse it or both
 * must produce equal values. One reader is used for many texts in a row, because it keeps the
 * memory of the previous one and leftovers would show only then. Fixed texts cover the known
 * edges, pseudo-random edits of realistic requests cover the rest, and a last test checks that
 * memory really is reused.
 */
#include "engine/io/json_reader.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace velkor {
namespace {

/// What `Json::Parse` makes of the text, or that it refuses it.
void ExpectReadAsParsed(JsonReader& reader, const std::string& text) {
    const Json* read = reader.Read(text);
    const std::optional<Json> parsed = Json::TryParse(text);
    // A mismatch leaves this function at once, so the null pointer is not dereferenced below. When
    // both refuse the text there is nothing more to compare.
    ASSERT_EQ(read != nullptr, parsed.has_value()) << text;
    if (!parsed) return;
    // The text tells an integer from a real number, which compare equal.
    EXPECT_EQ(read->Dump(), parsed->Dump()) << text;
    // Members or items left over from an earlier text would show up here and in the dump.
    EXPECT_EQ(read->Size(), parsed->Size()) << text;
    EXPECT_TRUE(*read == *parsed) << text;
}

TEST(JsonReader, ReadsEveryTextAsParseDoes) {
    // The nested texts reach depths 128 and 129 twice, once with arrays alone and once with an
    // object around 127 and 128 arrays, so that both kinds of container count towards the depth
    // alike.
    JsonReader reader;
    // One after the other on one reader, so that each reads into the room of a text of another shape.
    for (const std::string& text : std::vector<std::string>{
             R"({"Name":"Bench 00001","FlagID":"b7dc3108-d58e-5448-8bf4-2a021f43049b"})",
             R"({"carId":"1ca082eb-0dfc-d4cf-4b73-f4bb63b5de18"})",
             R"([1, 2.5, -0, -0.0, 1e3, 1E-3, 9223372036854775807, -9223372036854775808])",
             R"({"a":[1,[2,[3]]],"b":{"c":{"d":null}},"e":true,"f":false})",
             R"({"a":1})",
             R"([])",
             R"({})",
             R"("a string")",
             R"( 12 )",
             R"({"a":1,"b":2,"a":3})",
             R"({"a":[1,2],"a":"x"})",
             R"({"esc":"\"\\\/\b\f\n\r\t","del":"x)"
             "\x7f"
             R"("})",
             // For `Json::Parse` to decide: escapes of code points, UTF-8, the edges of the numbers' range,
             // a byte-order mark, and what it refuses.
             R"({"u":"\u00e9\ud83d\ude00"})",
             "{\"u\":\"\xc3\xa9\"}",
             "{\"bad\":\"\xc3\"}",
             "\xef\xbb\xbf{}",
             "9223372036854775808",
             "18446744073709551616",
             "-9223372036854775809",
             "1e999",
             "1e-400",
             "",
             "   ",
             "{",
             "{} x",
             "[1,]",
             "{\"a\" 1}",
             "{\"a\":1,}",
             "{a:1}",
             "01",
             "-",
             "1.",
             ".5",
             "+1",
             "1e",
             "tru",
             "nul",
             "\"open",
             "\"tab\there\"",
             "\"\\x\"",
             std::string(200, '[') + std::string(200, ']'),
             std::string(128, '[') + std::string(128, ']'),
             std::string(129, '[') + std::string(129, ']'),
             "{\"a\":" + std::string(127, '[') + std::string(127, ']') + "}",
             "{\"a\":" + std::string(128, '[') + std::string(128, ']') + "}",
             "[\"" + std::string(5000, 'x') + "\"]",
         }) {
        // A fatal failure ends only the helper's call, so the remaining texts are still tried.
        ExpectReadAsParsed(reader, text);
    }
}

TEST(JsonReader, ReadsMangledRequestsAsParseDoes) {
    const std::vector<std::string> seeds = {
        R"({"Name":"Bench 00001","FlagID":"b7dc3108-d58e-5448-8bf4-2a021f43049b","ProfileImageId":"1"})",
        R"({"carId":"1ca0","customizationId":"f55e","customizationType":"Paint","n":[1,-2.5e3,true]})",
        R"({"expectedPrice":{"Type":"Soft","Amount":120},"list":[{},[],null,"\n"]})",
    };
    // Punctuation, digits and the letters of true, false, null and exponents make edits that stay
    // close to JSON. The last byte, 0x80, is not valid UTF-8 on its own.
    const std::string bytes = "{}[],:\"\\-+.0123456789eEtrufalsn \x7f\x80";
    JsonReader reader;
    // A fixed start gives the same 3000 texts on each run, so a failure can be repeated.
    uint64_t state = 12345;
    const auto next = [&](uint64_t below) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The low bits of such a generator repeat after short periods, so the upper 31 are used.
        // The bound must not be zero.
        return (state >> 33) % below;
    };
    for (int round = 0; round < 3000; ++round) {
        std::string text = seeds[next(seeds.size())];
        // Zero to three edits: about a quarter of the rounds keep the seed intact and must parse.
        for (uint64_t edits = next(4); edits > 0; --edits) {
            // The position may equal the size, where insert appends and erase removes nothing. The
            // added 1 also keeps the bound above zero once the text has been emptied.
            const size_t at = next(text.size() + 1);
            switch (next(3)) {
                case 0: text.insert(at, 1, bytes[next(bytes.size())]); break;
                case 1: text.erase(at, 1); break;
                default: text.resize(at); break;
            }
        }
        // Stops at the first text on which the two differ in verdict.
        ASSERT_NO_FATAL_FAILURE(ExpectReadAsParsed(reader, text));
    }
}

TEST(JsonReader, ReadsIntoTheRoomOfTheTextBefore) {
    JsonReader reader;
    // Returns the address of the characters, not a copy. It does not check for a refused text, so
    // it may only be given valid ones of this shape.
    const auto name = [&](std::string_view text) {
        return reader.Read(text)->At("b").At(0).AsString().data();
    };
    // Larger than a string holds without memory of its own.
    const char* first = name(R"({"a":1,"b":["b7dc3108-d58e-5448-8bf4-2a021f43049b"]})");
    reader.Read(R"({"c":{"d":"1ca082eb-0dfc-d4cf-4b73-f4bb63b5de18"}})");
    const char* again = name(R"({"a":2,"b":["f55e179e-43b7-547b-9b68-aeffab9c41b5"]})");
    // Both strings have 36 characters, so the second fits into the buffer of the first. Only the
    // addresses are compared, since the old characters have been overwritten.
    EXPECT_EQ(again, first);
    EXPECT_EQ(reader.Read(R"({"a":2,"b":["f55e179e-43b7-547b-9b68-aeffab9c41b5"]})")->Dump(),
              R"({"a":2,"b":["f55e179e-43b7-547b-9b68-aeffab9c41b5"]})");
}

}  // namespace
}  // namespace velkor
