#include "PeekThumbnail/ThumbnailProvider.h"

#include "OrvaneAppKit/Application/QuickLookSymbolSession.h"
#include "platform/graphics/GraphicsContext.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>

namespace PeekThumbnail {

bool ThumbnailReply::draw(platform::GraphicsContext* context) const
{
    if (!context)
        return false;
    context->drawImage(bitmap, platform::Rect::make(0, 0, contextSide, contextSide));
    return true;
}

std::expected<ThumbnailReply, ThumbnailError> ThumbnailProvider::provideThumbnail(
    const ThumbnailRequest& request) const
{
    const double side = std::min(request.maximumWidth, request.maximumHeight);
    std::optional<OrvaneAppKit::CompiledSymbolImage::Picture> picture;
    try {
        // The session goes as soon as the picture is made: nothing is kept between requests.
        OrvaneAppKit::QuickLookSymbolSession session(request.file, m_limits);
        picture = session.image(side, OrvaneCore::Weight::regular, OrvaneCore::RenderMode::hierarchical);
    } catch (const std::exception& error) {
        // Whatever a damaged file makes the reader throw is still a file that cannot be read.
        return std::unexpected(ThumbnailError {
            ThumbnailError::Kind::unreadable, OrvaneAppKit::QuickLookSymbolSession::failureMessage(error)});
    }
    if (!picture)
        return std::unexpected(
            ThumbnailError {ThumbnailError::Kind::corruptFile, "the document has no symbol to show"});
    return ThumbnailReply {std::move(picture->bitmap.image), side};
}

} // namespace PeekThumbnail
