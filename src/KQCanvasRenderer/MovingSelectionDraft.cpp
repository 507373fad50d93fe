#include "KQCanvasRenderer/MovingSelectionDraft.h"

#include "KQCanvasRenderer/BandRasterizer.h"

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <utility>

namespace KQCanvasRenderer {

// What the drawing thread and the main thread share: the list, until its pixels are drawn, and the pixels.
// Whoever claims the draw reads the list alone; the pixels are read once the stage says drawn,
// under the mutex that published them.
struct MovingSelectionDraft::Job {
    enum class Stage { waiting, drawing, drawn };

    std::mutex mutex;
    std::condition_variable drawnSignal;
    Stage stage = Stage::waiting;
    bool dropped = false;
    std::unique_ptr<DisplayList> drawing;
    std::optional<platform::Image> image;

    // Whether the caller is the one to draw: nobody has begun and the draft still wants it.
    bool claim()
    {
        const std::lock_guard lock(mutex);
        if (stage != Stage::waiting || dropped)
            return false;
        stage = Stage::drawing;
        return true;
    }

    void draw()
    {
        std::optional<platform::Image> pixels;
        // Out of memory leaves the picture to the first step, which draws it as it would have.
        try {
            pixels = rasterise(*drawing);
        } catch (...) {
        }
        // Let go here: a list of thousands of shapes takes a while to free, and the first step
        // would otherwise free it.
        drawing.reset();
        const std::lock_guard lock(mutex);
        image = std::move(pixels);
        stage = Stage::drawn;
        drawnSignal.notify_all();
    }
};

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
    , m_job(std::make_shared<Job>())
{
    m_job->drawing = std::move(m_recording.drawing);
    m_thread = std::thread([job = m_job] {
        if (job->claim())
            job->draw();
    });
}

MovingSelectionDraft::~MovingSelectionDraft()
{
    if (m_job) {
        const std::lock_guard lock(m_job->mutex);
        m_job->dropped = true;
    }
    if (m_thread.joinable())
        m_thread.join();
}

bool MovingSelectionDraft::isDrawn() const
{
    if (!m_job)
        return true;
    const std::lock_guard lock(m_job->mutex);
    return m_job->stage == Job::Stage::drawn;
}

std::optional<MovingSelectionDraft::Picture> MovingSelectionDraft::take()
{
    const std::shared_ptr<Job> job = std::exchange(m_job, nullptr);
    if (!job)
        return std::nullopt;
    if (job->claim()) {
        job->draw();
    } else {
        std::unique_lock lock(job->mutex);
        job->drawnSignal.wait(lock, [&] { return job->stage == Job::Stage::drawn; });
    }
    if (m_thread.joinable())
        m_thread.join();
    const std::lock_guard lock(job->mutex);
    if (!job->image)
        return std::nullopt;
    return Picture {std::move(m_recording), std::move(*job->image)};
}

} // namespace KQCanvasRenderer
