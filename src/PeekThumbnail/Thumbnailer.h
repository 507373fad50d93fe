// The freedesktop thumbnailer program, `orvane-thumbnailer -s SIZE INPUT OUTPUT`: a SIZE by SIZE
// PNG of the document's thumbnail, published by renaming a finished sibling over OUTPUT so that a
// failed or stopped run writes nothing; a failure exits non-zero with one line on the error stream.
#pragma once

#include "PeekThumbnail/ThumbnailProvider.h"
#include "PeekThumbnail/ThumbnailerOptions.h"

#include <cstdio>
#include <expected>
#include <filesystem>
#include <string>

namespace PeekThumbnail {

namespace Thumbnailer {

inline constexpr int successStatus = 0;
inline constexpr int failureStatus = 1;

// The limits for files the program did not choose: far below what the editor accepts, far above
// any real symbol document.
platform::DocumentContainerLimits documentLimits();

// Draws and publishes the thumbnail; reports failures on `errors`.
int run(const ThumbnailerOptions& options, std::FILE* errors);

// Writes the bytes to a temporary sibling and renames it over the path; the error says why not.
std::expected<void, std::string> publish(const platform::Data& bytes, const std::filesystem::path& path);

} // namespace Thumbnailer

} // namespace PeekThumbnail
