/*
 * Reads a program's arguments into variables registered beforehand, and runs a program with a
 * common way to report errors. Parse takes the words in order, as the operand or as a flag with
 * its value, and the Read overloads answer false for text they cannot use. Parse turns a refusal
 * into std::invalid_argument, which RunProgram prints before it returns 1.
 */
#include "engine/io/command_line.h"

#include <charconv>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <utility>

#include <fmt/core.h>

namespace velkor {
namespace {

bool ReadNumber(const std::string& text, auto& value) {
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // The number must fill the whole text: "12px" stops at the 'p' and fails.
    return result.ec == std::errc() && result.ptr == end;
}

}  // namespace

// Keeps a reference to `given`, which must therefore outlive every call of Parse. The empty value
// name tells Parse to take no further word, and the assignment also gives the true that means
// success.
void CommandLine::Switch(std::string name, std::string help, bool& given) {
    _flags.push_back(
        {std::move(name), "", std::move(help), [&given](const std::string&) { return given = true; }});
}

bool CommandLine::Parse(const std::vector<std::string>& arguments) const {
    bool operandWanted = _operand != nullptr;
    for (auto word = arguments.begin(); word != arguments.end(); ++word) {
        // Stops at once; flags that came before have already stored their values.
        if (*word == "-help" || *word == "--help") {
            PrintHelp();
            return false;
        }
        // Only the first word without a dash becomes the operand. A second one goes on to the flag
        // search, matches nothing and is refused.
        if (!word->starts_with('-') && std::exchange(operandWanted, false)) {
            *_operand = *word;
            continue;
        }

        const auto flag =
            std::ranges::find_if(_flags, [&](const Flag& known) { return "-" + known.name == *word; });
        if (flag == _flags.end())
            throw std::invalid_argument(fmt::format("unknown argument {}; try -help", *word));
        // Moves on to the value only if the flag wants one. The value is taken whatever it looks
        // like, so "-5" can follow a flag.
        if (!flag->valueName.empty() && ++word == arguments.end()) {
            throw std::invalid_argument(fmt::format("-{} needs {}", flag->name, flag->valueName));
        }
        if (!flag->read(*word)) {
            const std::string range = flag->range.empty() ? "" : " " + flag->range;
            throw std::invalid_argument(
                fmt::format("-{} needs {}{}, not \"{}\"", flag->name, flag->valueName, range, *word));
        }
    }
    return true;
}

std::string CommandLine::RangeText(double lowest, double highest) {
    return fmt::format("from {} to {}", lowest, highest);
}

bool CommandLine::Read(const std::string& text, std::string& value) {
    value = text;
    return true;
}

bool CommandLine::Read(const std::string& text, int& value) {
    return ReadNumber(text, value);
}

bool CommandLine::Read(const std::string& text, double& value) {
    // `from_chars` also accepts "inf" and "nan", which are turned away here.
    return ReadNumber(text, value) && std::isfinite(value);
}

bool CommandLine::Read(const std::string& text, PixelSize& value) {
    constexpr int Largest = 16384;
    // "1280x720" is cut at 4 into 1280 and 720. A second 'x' stays in the height, which then is no
    // number.
    const size_t cross = text.find('x');
    return cross != text.npos && Read(text.substr(0, cross), value.width) &&
           Read(text.substr(cross + 1), value.height) && std::min(value.width, value.height) > 0 &&
           std::max(value.width, value.height) <= Largest;
}

void CommandLine::PrintHelp() const {
    fmt::print("{}\n\n", _usage);
    // A long flag keeps a space before its help.
    for (const Flag& flag : _flags)
        fmt::print("  -{:<22}{}\n", flag.name + " " + flag.valueName + " ", flag.help);
    fmt::print("  -{:<22}{}\n", "help", "print this");
}

int RunProgram(int argc, char** argv, int (*program)(const std::vector<std::string>& arguments)) {
    std::signal(SIGPIPE, SIG_IGN);  // a peer that hangs up is an error to handle, not a reason to die
    try {
        // Leaves out the program's name, so the list starts with the first real argument.
        return program({argv + 1, argv + argc});
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}: {}\n", std::filesystem::path(argv[0]).filename().string(), error.what());
        return 1;
    }
}

}  // namespace velkor
