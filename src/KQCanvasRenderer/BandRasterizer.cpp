#include "KQCanvasRenderer/BandRasterizer.h"

#include "platform/foundation/TaskPool.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>

namespace KQCanvasRenderer {

std::unique_ptr<BandRasterizer> BandRasterizer::create(int pixelWidth, int pixelHeight, std::size_t bandCount)
{
    if (pixelWidth <= 0 || pixelHeight <= 0)
        return nullptr;
    const int most = std::max(1, pixelHeight / minimumBandRows);
    const int count = std::clamp(static_cast<int>(std::min<std::size_t>(bandCount, 1024)), 1, most);
    std::vector<Band> bands;
    bands.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Band band;
        band.firstRow = static_cast<int>(static_cast<long long>(pixelHeight) * i / count);
        band.endRow = static_cast<int>(static_cast<long long>(pixelHeight) * (i + 1) / count);
        band.bitmap = platform::CairoGraphicsContext::createImage(pixelWidth, band.endRow - band.firstRow);
        if (!band.bitmap)
            return nullptr;
        bands.push_back(std::move(band));
    }
    return std::unique_ptr<BandRasterizer>(new BandRasterizer(pixelWidth, pixelHeight, std::move(bands)));
}

std::size_t BandRasterizer::defaultBandCount()
{
    return 2 * platform::TaskPool::shared().width();
}

BandRasterizer::BandRasterizer(int pixelWidth, int pixelHeight, std::vector<Band> bands)
    : m_pixelWidth(pixelWidth)
    , m_pixelHeight(pixelHeight)
    , m_bands(std::move(bands))
{
}

bool BandRasterizer::drawBand(Band& band, const DisplayList& list, int firstRow, int endRow,
    std::span<std::uint8_t> destination, std::size_t stride) const
{
    const int from = std::max(firstRow, band.firstRow);
    const int to = std::min(endRow, band.endRow);
    // The frame's default space runs y up from its bottom row; the band's from its own.
    const double bandBottom = m_pixelHeight - band.endRow;
    const platform::Rect window = platform::Rect::make(0, m_pixelHeight - to, m_pixelWidth, to - from);
    const platform::AffineTransform offset = platform::AffineTransform::translation(0, -bandBottom);
    // The digest covers the window too: a band last drawn in other rows draws again.
    const std::optional<std::uint64_t> digest
        = m_keepsUnchangedBands ? std::optional(list.digest(offset, window)) : std::nullopt;
    const bool kept = digest && band.shown == digest;
    if (!kept) {
        // Forgotten first, so that a band that fails part-way is not taken as drawn.
        band.shown.reset();
        list.replay(*band.bitmap, offset, window);
        band.shown = digest;
    }
    const std::span<const std::uint8_t> pixels = band.bitmap->pixelData();
    const std::size_t bandStride = band.bitmap->stride();
    const std::size_t rowBytes = static_cast<std::size_t>(m_pixelWidth) * 4;
    for (int row = from; row < to; ++row)
        std::memcpy(destination.data() + static_cast<std::size_t>(row) * stride,
            pixels.data() + static_cast<std::size_t>(row - band.firstRow) * bandStride, rowBytes);
    return kept;
}

void BandRasterizer::draw(const DisplayList& list, int firstRow, int endRow,
    std::span<std::uint8_t> destination, std::size_t stride)
{
    m_bandsKept = 0;
    firstRow = std::max(firstRow, 0);
    endRow = std::min(endRow, m_pixelHeight);
    const std::size_t rowBytes = static_cast<std::size_t>(m_pixelWidth) * 4;
    if (firstRow >= endRow || list.pixelWidth() != m_pixelWidth || list.pixelHeight() != m_pixelHeight
        || stride < rowBytes
        || destination.size() < (static_cast<std::size_t>(endRow) - 1) * stride + rowBytes)
        return;

    std::vector<Band*> wanted;
    for (Band& band : m_bands)
        if (band.firstRow < endRow && band.endRow > firstRow)
            wanted.push_back(&band);

    // Helpers and the calling thread take bands from one counter until none are left. A helper
    // the pool starts late finds nothing to do, so the frame never waits for a busy pool, only
    // for bands already being drawn; the shared state outlives the call for such late helpers.
    struct Work {
        std::vector<Band*> bands;
        std::atomic<std::size_t> next {0};
        std::mutex mutex;
        std::condition_variable finished;
        std::size_t done = 0;
        std::atomic<std::size_t> kept {0};
    };
    auto work = std::make_shared<Work>();
    work->bands = std::move(wanted);
    const auto drain = [this, &list, firstRow, endRow, destination, stride](Work& shared) {
        for (std::size_t i = shared.next++; i < shared.bands.size(); i = shared.next++) {
            // A band that fails (out of memory) keeps its old rows rather than hold up the frame.
            try {
                if (drawBand(*shared.bands[i], list, firstRow, endRow, destination, stride))
                    ++shared.kept;
            } catch (...) {
            }
            const std::lock_guard lock(shared.mutex);
            if (++shared.done == shared.bands.size())
                shared.finished.notify_all();
        }
    };
    // The calling thread is one of the hands.
    const std::size_t hands = std::min(work->bands.size(), platform::TaskPool::shared().width());
    const std::size_t helpers = hands > 0 ? hands - 1 : 0;
    for (std::size_t i = 0; i < helpers; ++i)
        platform::TaskPool::shared().post(
            platform::TaskPriority::UserInitiated, [work, drain] { drain(*work); });
    drain(*work);
    std::unique_lock lock(work->mutex);
    work->finished.wait(lock, [&] { return work->done == work->bands.size(); });
    m_bandsKept = work->kept;
}

} // namespace KQCanvasRenderer
