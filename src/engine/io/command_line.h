#pragma once

#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace velkor {

/// A width and height in pixels, written "1280x720".
struct PixelSize {
    int width = 0;
    int height = 0;
};

/// The flags that a program takes, each with one dash and bound to a variable.
class CommandLine {
public:
    /// `usage` is the first lines of the help.
    explicit CommandLine(std::string usage) : _usage(std::move(usage)) {}

    /// A flag without a value.
    void Switch(std::string name, std::string help, bool& given);

    /// A flag with a value, which is a string, int, double or `PixelSize`, or an optional one of these.
    template <class T>
    void Option(std::string name, std::string valueName, std::string help, T& value) {
        _flags.push_back({std::move(name), std::move(valueName), std::move(help),
                          [&value](const std::string& text) { return Read(text, value); }});
    }

    /// A number flag whose value must lie from `lowest` to `highest`, both included.
    template <class T>
    void Option(std::string name, std::string valueName, std::string help, T& value, double lowest,
                double highest) {
        _flags.push_back({std::move(name), std::move(valueName), std::move(help),
                          [&value, lowest, highest](const std::string& text) {
                              return Read(text, value) && InRange(value, lowest, highest);
                          },
                          RangeText(lowest, highest)});
    }

    /// The one word that is not a flag.
    void Operand(std::string& value) { _operand = &value; }

    /// Returns false after printing the help for -help. Throws, with one line for the user, on anything that
    /// it cannot use.
    bool Parse(const std::vector<std::string>& arguments) const;

private:
    struct Flag {
        std::string name;
        std::string valueName;  ///< empty for a switch
        std::string help;
        std::function<bool(const std::string&)> read;
        std::string range;  ///< "from 0 to 4", for a number that has one
    };

    static bool InRange(double value, double lowest, double highest) {
        return value >= lowest && value <= highest;
    }
    template <class T>
    static bool InRange(const std::optional<T>& value, double lowest, double highest) {
        return value && InRange(*value, lowest, highest);
    }
    static std::string RangeText(double lowest, double highest);

    static bool Read(const std::string& text, std::string& value);
    static bool Read(const std::string& text, int& value);
    static bool Read(const std::string& text, double& value);
    static bool Read(const std::string& text, PixelSize& value);
    template <class T>
    static bool Read(const std::string& text, std::optional<T>& value) {
        return Read(text, value.emplace());
    }

    void PrintHelp() const;

    std::string _usage;
    std::vector<Flag> _flags;
    std::string* _operand = nullptr;
};

/// The body of a `main`: hands `program` its arguments, and turns an exception into one line and exit code 1.
int RunProgram(int argc, char** argv, int (*program)(const std::vector<std::string>& arguments));

}  // namespace velkor
