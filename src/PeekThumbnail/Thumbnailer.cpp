/*
 * Turns checked options into a PNG on disk: run gets a bitmap from a ThumbnailProvider, checks its
 * size, encodes it and hands the bytes to publish. There they go into a hidden sibling of the
 * output, which is renamed into place once complete. ProcessBounds is told the sibling's name
 * while it exists, so that a stopped run can remove it.
 */
#include "PeekThumbnail/Thumbnailer.h"

#include "PeekThumbnail/ProcessBounds.h"

#include "OrvaneAppKit/Application/QuickLookSymbolSession.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace PeekThumbnail {

namespace Thumbnailer {

platform::DocumentContainerLimits documentLimits()
{
    return OrvaneAppKit::QuickLookSymbolSession::untrustedLimits();
}

std::expected<void, std::string> publish(const platform::Data& bytes, const std::filesystem::path& path)
{
    std::string hidden = ".";
    hidden += path.filename().string();
    hidden += ".XXXXXX";
    // For out/a.png this is out/.a.png.XXXXXX. mkstemp replaces the X's in place, so the string
    // must be writable and afterwards names the real file. The same folder keeps the rename within
    // one file system.
    auto pattern = (path.parent_path() / hidden).string();
    const int descriptor = ::mkstemp(pattern.data());
    if (descriptor < 0)
        return std::unexpected(std::string(std::strerror(errno)));
    ProcessBounds::setPendingFile(pattern.c_str());
    // Takes the error number by value, since close and unlink may change errno before the text is
    // made.
    auto fail = [&](int error) -> std::expected<void, std::string> {
        ::close(descriptor);
        ::unlink(pattern.c_str());
        ProcessBounds::setPendingFile(nullptr);
        return std::unexpected(std::string(std::strerror(error)));
    };
    std::size_t written = 0;
    // A write may take fewer bytes than it was given, so each turn goes on from what is written.
    while (written < bytes.size()) {
        const auto count = ::write(descriptor, bytes.data() + written, bytes.size() - written);
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return fail(errno);
        }
        written += static_cast<std::size_t>(count);
    }
    // File managers read the thumbnail as soon as its name appears, so it is complete on disk
    // before the rename; mkstemp's owner-only mode is what thumbnail caches ask for.
    if (::fsync(descriptor) != 0)
        return fail(errno);
    // A failed close must not go through fail, which would close the descriptor a second time.
    if (::close(descriptor) != 0) {
        const int error = errno;
        ::unlink(pattern.c_str());
        ProcessBounds::setPendingFile(nullptr);
        return std::unexpected(std::string(std::strerror(error)));
    }
    if (::rename(pattern.c_str(), path.c_str()) != 0) {
        const int error = errno;
        ::unlink(pattern.c_str());
        ProcessBounds::setPendingFile(nullptr);
        return std::unexpected(std::string(std::strerror(error)));
    }
    ProcessBounds::setPendingFile(nullptr);
    return {};
}

int run(const ThumbnailerOptions& options, std::FILE* errors)
{
    auto report = [&](const std::string& message) {
        std::fprintf(errors, "orvane-thumbnailer: %s\n", message.c_str());
        return failureStatus;
    };
    // The session draws two pixels per point, so SIZE pixels is half as many points.
    const double side = options.size / 2.0;
    const ThumbnailProvider provider(documentLimits());
    auto reply = provider.provideThumbnail({options.input, side, side});
    if (!reply)
        return report(reply.error().message);
    // SIZE 257 asks for 128.5 points and must come back as exactly 257 pixels.
    if (reply->bitmap.width() != options.size || reply->bitmap.height() != options.size)
        return report("the thumbnail could not be drawn at that size");
    auto png = reply->bitmap.pngData();
    if (!png)
        return report("the thumbnail could not be encoded");
    if (auto published = publish(*png, options.output); !published)
        return report("cannot write " + options.output.string() + ": " + published.error());
    return successStatus;
}

} // namespace Thumbnailer

} // namespace PeekThumbnail
