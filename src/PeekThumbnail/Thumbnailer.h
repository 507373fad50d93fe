// The freedesktop thumbnailer program, `orvane-thumbnailer -s SIZE INPUT OUTPUT`: a SIZE by SIZE
// PNG of the document's thumbnail, published by renaming a finished sibling over OUTPUT so that a
// failed or stopped run writes nothing; a failure exits non-zero with one line on the error stream.
#pragma once

#include "PeekThumbnail/ThumbnailProvider.h"

#include <cstdio>
#include <expected>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace PeekThumbnail {

struct ThumbnailerOptions {
    int size = 0;
    std::filesystem::path input;
    std::filesystem::path output;

    // The largest side a thumbnail is drawn at; file managers ask for 1,024 at most.
    static constexpr int maximumSize = 4096;

    // The arguments after the program's name; the error is a line for the user.
    static std::expected<ThumbnailerOptions, std::string> parse(std::span<const std::string_view> arguments);

    friend bool operator==(const ThumbnailerOptions&, const ThumbnailerOptions&) = default;
};

namespace Thumbnailer {

inline constexpr int successStatus = 0;
inline constexpr int failureStatus = 1;
inline constexpr int usageStatus = 2;

inline constexpr const char* usage = "usage: orvane-thumbnailer -s SIZE INPUT OUTPUT";

// The limits for files the program did not choose: far below what the editor accepts, far above
// any real symbol document.
platform::DocumentContainerLimits documentLimits();

// Draws and publishes the thumbnail; reports failures on `errors`.
int run(const ThumbnailerOptions& options, std::FILE* errors);

// Writes the bytes to a temporary sibling and renames it over the path; the error says why not.
std::expected<void, std::string> publish(const platform::Data& bytes, const std::filesystem::path& path);

} // namespace Thumbnailer

} // namespace PeekThumbnail

template<> struct std::hash<PeekThumbnail::ThumbnailerOptions> {
    std::size_t operator()(const PeekThumbnail::ThumbnailerOptions& options) const noexcept
    {
        const std::hash<std::filesystem::path::string_type> text;
        return std::hash<int> {}(options.size) ^ (text(options.input.native()) << 1)
            ^ (text(options.output.native()) << 2);
    }
};
