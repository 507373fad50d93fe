#include "KQCanvasRenderer/MovingSelectionDraft.h"

#include "KQCanvasRenderer/BandRasterizer.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

namespace KQCanvasRenderer {

std::optional<platform::Image> MovingSelectionDraft::rasterise(const DisplayList& drawing)
{
    const int width = drawing.pixelWidth();
    const int height = drawing.pixelHeight();
    const auto raster = BandRasterizer::create(width, height, BandRasterizer::defaultBandCount());
    if (!raster)
        return std::nullopt;
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> pixels(stride * static_cast<std::size_t>(height));
    raster->draw(drawing, 0, height, pixels, stride);
    return platform::Image::fromPremultipliedARGB32(width, height, pixels, stride);
}

MovingSelectionDraft::MovingSelectionDraft(const MovingSelectionLayer::Key& key, Recording recording)
    : m_key(key)
    , m_recording(std::move(recording))
{
    m_thread = std::thread([this, drawing = std::move(m_recording.drawing)]() mutable {
        // Out of memory leaves the picture to the first step, which draws it as it would have.
        try {
            m_image = rasterise(*drawing);
        } catch (...) {
        }
        // Let go here: a list of thousands of shapes takes a while to free, and the first step
        // would otherwise free it.
        drawing.reset();
        m_drawn.store(true, std::memory_order_release);
    });
}

MovingSelectionDraft::~MovingSelectionDraft()
{
    if (m_thread.joinable())
        m_thread.join();
}

bool MovingSelectionDraft::isDrawn() const
{
    return m_drawn.load(std::memory_order_acquire);
}

std::optional<MovingSelectionDraft::Picture> MovingSelectionDraft::take()
{
    if (!m_thread.joinable())
        return std::nullopt;
    m_thread.join();
    if (!m_image)
        return std::nullopt;
    return Picture {std::move(m_recording), *std::exchange(m_image, std::nullopt)};
}

} // namespace KQCanvasRenderer
