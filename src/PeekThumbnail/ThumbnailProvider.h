// Answers a request for a document's thumbnail: the primary symbol at the regular weight in the
// hierarchical mode, on white, at the largest square the request's maximum size allows. Every
// request reads the document anew; nothing is kept between requests.
#pragma once

#include "platform/graphics/Image.h"
#include "platform/ui/DocumentContainer.h"

#include <expected>
#include <filesystem>
#include <functional>
#include <string>

namespace platform {
class GraphicsContext;
}

namespace PeekThumbnail {

struct ThumbnailRequest {
    std::filesystem::path file;
    // In points; the picture is drawn at two pixels per point.
    double maximumWidth = 0;
    double maximumHeight = 0;

    friend bool operator==(const ThumbnailRequest&, const ThumbnailRequest&) = default;
};

// What a request gets back: the bitmap and the side of the square it fills.
struct ThumbnailReply {
    platform::Image bitmap;
    double contextSide = 0;

    // Draws the bitmap into the square from (0, 0); false without a context.
    bool draw(platform::GraphicsContext* context) const;
};

struct ThumbnailError {
    enum class Kind {
        // The file is not a readable document; the message says why.
        unreadable,
        // A readable document with nothing to show, or a picture that could not be made.
        corruptFile,
    };
    Kind kind = Kind::unreadable;
    std::string message;

    friend bool operator==(const ThumbnailError&, const ThumbnailError&) = default;
};

class ThumbnailProvider {
public:
    ThumbnailProvider() = default;
    explicit ThumbnailProvider(const platform::DocumentContainerLimits& limits)
        : m_limits(limits)
    {
    }

    std::expected<ThumbnailReply, ThumbnailError> provideThumbnail(const ThumbnailRequest& request) const;

private:
    platform::DocumentContainerLimits m_limits;
};

} // namespace PeekThumbnail

template<> struct std::hash<PeekThumbnail::ThumbnailRequest> {
    std::size_t operator()(const PeekThumbnail::ThumbnailRequest& request) const noexcept
    {
        std::size_t seed = std::hash<std::filesystem::path::string_type> {}(request.file.native());
        for (double value : {request.maximumWidth, request.maximumHeight})
            seed ^= std::hash<double> {}(value) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
        return seed;
    }
};

template<> struct std::hash<PeekThumbnail::ThumbnailError> {
    std::size_t operator()(const PeekThumbnail::ThumbnailError& error) const noexcept
    {
        return std::hash<std::string> {}(error.message) ^ static_cast<std::size_t>(error.kind);
    }
};
