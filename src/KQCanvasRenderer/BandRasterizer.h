// Rasterises a frame's display list into bitmaps of horizontal bands of the frame, one Cairo
// bitmap per band, several bands at once on the process's pool and the calling thread. Bands keep
// their pixels between frames, so a frame may redraw some rows only; the rows drawn are copied
// into the caller's frame buffer by the thread that drew them.
#pragma once

#include "KQCanvasRenderer/DisplayList.h"
#include "platform/graphics/CairoGraphicsContext.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace KQCanvasRenderer {

class BandRasterizer {
public:
    // Bands of (nearly) equal height, at least minimumBandRows rows each, so that no more than
    // bandCount of them; none for sizes a bitmap cannot have.
    static std::unique_ptr<BandRasterizer> create(int pixelWidth, int pixelHeight, std::size_t bandCount);
    // Twice the pool's width, so that a band crowded with items does not keep the others idle.
    static std::size_t defaultBandCount();
    static constexpr int minimumBandRows = 32;

    int pixelWidth() const { return m_pixelWidth; }
    int pixelHeight() const { return m_pixelHeight; }
    std::size_t bandCount() const { return m_bands.size(); }

    // Plays the list, clipped to the rows firstRow to endRow (exclusive, counted from the top),
    // into every band holding any of them, and copies those rows into destination: premultiplied
    // ARGB32 rows of pixelWidth pixels, top first, stride bytes apart. The list's size must be
    // the rasteriser's. Returns when all rows are drawn.
    void draw(const DisplayList& list, int firstRow, int endRow, std::span<std::uint8_t> destination,
        std::size_t stride);

    // Whether a band keeps its pixels, rather than draw them again, when its part of the list is
    // what it drew last time (by the list's digest of the band); its rows are still copied out.
    // Only for lists that cover every pixel of the rows they draw, as the canvas view's frames
    // do (they start by copying the window colour over the area): over pixels left as they were,
    // drawing such a list again gives what it gave before. Off by default.
    bool keepsUnchangedBands() const { return m_keepsUnchangedBands; }
    void setKeepsUnchangedBands(bool keeps) { m_keepsUnchangedBands = keeps; }
    // How many bands the last draw left as they were.
    std::size_t bandsKeptByLastDraw() const { return m_bandsKept; }

private:
    struct Band {
        int firstRow = 0;
        int endRow = 0;
        std::unique_ptr<platform::CairoGraphicsContext> bitmap;
        // The digest of the list's part the bitmap shows, when it was drawn whole and kept.
        std::optional<std::uint64_t> shown;
    };

    BandRasterizer(int pixelWidth, int pixelHeight, std::vector<Band> bands);
    // Whether the band was left as it was.
    bool drawBand(Band& band, const DisplayList& list, int firstRow, int endRow,
        std::span<std::uint8_t> destination, std::size_t stride) const;

    int m_pixelWidth;
    int m_pixelHeight;
    std::vector<Band> m_bands;
    bool m_keepsUnchangedBands = false;
    std::size_t m_bandsKept = 0;
};

} // namespace KQCanvasRenderer
