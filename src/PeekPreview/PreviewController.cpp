/*
 * Reads a document and draws its symbol on a reader thread, then passes both to the main queue,
 * where the controller takes them over. The reader works on copies of the file, weight, mode and
 * handler, and holds only a weak reference to the controller. A choice made meanwhile is noticed
 * when the result arrives, and the picture is then drawn again on the main thread. Later choices
 * draw synchronously from the session that was kept.
 */
#include "PeekPreview/PreviewController.h"

#include "OrvaneAppKit/Application/QuickLookSymbolSession.h"
#include "platform/foundation/MainQueue.h"

#include <algorithm>
#include <exception>

namespace PeekPreview {

namespace {

template<typename T, std::size_t N> int previewIndexOf(const std::array<T, N>& cases, T value)
{
    const auto found = std::find(cases.begin(), cases.end(), value);
    return found == cases.end() ? 0 : static_cast<int>(found - cases.begin());
}

// With three cases, index 2 gives the last one, while 3 and -1 both give cases[0].
template<typename T, std::size_t N> T previewCaseAt(const std::array<T, N>& cases, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) < N ? cases[static_cast<std::size_t>(index)]
                                                             : cases[0];
}

} // namespace

PreviewController::PreviewController()
    : m_self(std::make_shared<PreviewController*>(this))
{
}

PreviewController::~PreviewController()
{
    // Destroying a std::thread that is still joinable ends the program. A result queued by then
    // finds m_self expired and does nothing.
    if (m_reader.joinable())
        m_reader.join();
}

std::string_view PreviewController::title(OrvaneCore::Weight weight)
{
    return OrvaneCore::displayName(weight);
}

std::string_view PreviewController::title(OrvaneCore::RenderMode mode)
{
    return OrvaneCore::displayName(mode);
}

int PreviewController::indexOf(OrvaneCore::Weight weight)
{
    return previewIndexOf(OrvaneCore::allWeights, weight);
}

int PreviewController::indexOf(OrvaneCore::RenderMode mode)
{
    return previewIndexOf(OrvaneCore::allRenderModes, mode);
}

OrvaneCore::Weight PreviewController::weightAt(int index)
{
    return previewCaseAt(OrvaneCore::allWeights, index);
}

OrvaneCore::RenderMode PreviewController::renderModeAt(int index)
{
    return previewCaseAt(OrvaneCore::allRenderModes, index);
}

void PreviewController::preparePreviewOfFile(const std::filesystem::path& file, CompletionHandler handler)
{
    if (m_reader.joinable())
        m_reader.join();
    m_reading = true;
    std::weak_ptr<PreviewController*> weakSelf = m_self;
    // Copied before the thread starts, since choose() may change the fields while the reader
    // draws; the same copies later show whether it did.
    const auto weight = m_weight;
    const auto mode = m_renderMode;
    m_reader = std::thread([weakSelf, file, weight, mode, handler = std::move(handler)] {
        std::shared_ptr<OrvaneAppKit::QuickLookSymbolSession> session;
        std::optional<platform::Image> image;
        std::optional<std::string> failure;
        try {
            session = std::make_shared<OrvaneAppKit::QuickLookSymbolSession>(
                file, OrvaneAppKit::QuickLookSymbolSession::untrustedLimits());
            if (auto picture = session->image(imageSide, weight, mode))
                image = std::move(picture->bitmap.image);
        } catch (const std::exception& error) {
            // Drawing can throw after the session was opened; dropping the session makes that a
            // failed read as well.
            session.reset();
            failure = OrvaneAppKit::QuickLookSymbolSession::failureMessage(error);
        }
        platform::MainQueue::shared()->async([weakSelf, session, image, failure, weight, mode, handler] {
            const auto self = weakSelf.lock();
            if (!self)
                return;
            PreviewController& controller = **self;
            controller.m_reading = false;
            if (failure) {
                handler(failure);
                return;
            }
            controller.m_session = session;
            // The choices changed while the document was read: drawn again at the new ones.
            if (controller.m_weight != weight || controller.m_renderMode != mode) {
                // If the read began at regular and black was chosen meanwhile, the regular picture
                // is dropped and one at black is drawn, which counts as one drawing.
                controller.updateImage();
            } else {
                controller.m_image = image;
                ++controller.m_renderCount;
                if (controller.onImageChanged)
                    controller.onImageChanged();
            }
            // Called last, so that the handler finds the new session and picture in place.
            handler(std::nullopt);
        });
    });
}

void PreviewController::choose(OrvaneCore::Weight weight, OrvaneCore::RenderMode mode)
{
    m_weight = weight;
    m_renderMode = mode;
    updateImage();
}

void PreviewController::updateImage()
{
    // Cleared first, so that a session that yields no picture does not leave the earlier one
    // showing; such an attempt still counts in m_renderCount.
    m_image.reset();
    if (m_session) {
        if (auto picture = m_session->image(imageSide, m_weight, m_renderMode))
            m_image = std::move(picture->bitmap.image);
        ++m_renderCount;
    }
    if (onImageChanged)
        onImageChanged();
}

} // namespace PeekPreview
