// The thumbnailer's command line, `orvane-thumbnailer -s SIZE [--] INPUT OUTPUT`, as file managers
// write it from the thumbnailer entry.
#pragma once

#include "platform/command-line-qt/CommandLine.h"

#include <expected>
#include <filesystem>
#include <functional>
#include <span>
#include <string_view>

namespace PeekThumbnail {

struct ThumbnailerOptions {
    int size = 0;
    std::filesystem::path input;
    std::filesystem::path output;

    // The largest side a thumbnail is drawn at; file managers ask for 1,024 at most.
    static constexpr int maximumSize = 4096;

    static platform::CommandLineGrammar grammar();

    // The arguments after the program's name; the run ends with the exit instead on --help,
    // --version or a mistake, which it names for the user.
    static std::expected<ThumbnailerOptions, platform::CommandLineExit> parse(
        std::span<const std::string_view> arguments);

    friend bool operator==(const ThumbnailerOptions&, const ThumbnailerOptions&) = default;
};

} // namespace PeekThumbnail

template<> struct std::hash<PeekThumbnail::ThumbnailerOptions> {
    std::size_t operator()(const PeekThumbnail::ThumbnailerOptions& options) const noexcept
    {
        const std::hash<std::filesystem::path::string_type> text;
        return std::hash<int> {}(options.size) ^ (text(options.input.native()) << 1)
            ^ (text(options.output.native()) << 2);
    }
};
