// What the document previewer shows, without its widgets: the document read through the Quick Look
// session, the master weight and rendering mode chosen (they stay when another document is shown),
// the picture drawn at those choices and the line for the user when a document cannot be read.
// The document is read, with the limits the thumbnailer keeps to, and first drawn on a thread of
// its own, so that a large one leaves the window free to show that it is working. Main thread.
#pragma once

#include "OrvaneCore/Values/RenderMode.h"
#include "OrvaneCore/Values/Weight.h"
#include "platform/graphics/Image.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

namespace OrvaneAppKit {
class QuickLookSymbolSession;
}

namespace PeekPreview {

class PreviewController {
public:
    // The error for the user when the document could not be read; none on success.
    using CompletionHandler = std::function<void(std::optional<std::string> error)>;

    // Points; the picture has twice as many pixels.
    static constexpr double imageSide = 1024;

    PreviewController();
    ~PreviewController();
    PreviewController(const PreviewController&) = delete;
    PreviewController& operator=(const PreviewController&) = delete;

    // Returns at once; the document is read and drawn on a reading thread, then the result is
    // shown on a later turn of the main queue and the handler told how that went. A failure keeps
    // the document shown before, if any. Nothing runs once the controller is gone (which waits for
    // a read under way to end).
    void preparePreviewOfFile(const std::filesystem::path& file, CompletionHandler handler);
    // Whether a read has started whose result is not shown yet.
    bool isReading() const { return m_reading; }

    // Draws the document again at these choices, even when they are the current ones.
    void choose(OrvaneCore::Weight weight, OrvaneCore::RenderMode mode);

    OrvaneCore::Weight weight() const { return m_weight; }
    OrvaneCore::RenderMode renderMode() const { return m_renderMode; }
    bool hasDocument() const { return m_session != nullptr; }
    // None before a document is read, for a document without a symbol to show, and when no picture
    // could be made.
    const std::optional<platform::Image>& image() const { return m_image; }
    // How many times the symbol has been drawn.
    int renderCount() const { return m_renderCount; }

    // Told after every drawing, with or without a picture.
    std::function<void()> onImageChanged;

    // The controls' titles.
    static std::string_view title(OrvaneCore::Weight weight);
    static std::string_view title(OrvaneCore::RenderMode mode);
    // Positions in allWeights and allRenderModes, the order of the controls' items.
    static int indexOf(OrvaneCore::Weight weight);
    static int indexOf(OrvaneCore::RenderMode mode);
    // The case at a control's index; an index outside the list (-1 while nothing is selected) is
    // taken as the first.
    static OrvaneCore::Weight weightAt(int index);
    static OrvaneCore::RenderMode renderModeAt(int index);

private:
    void updateImage();

    OrvaneCore::Weight m_weight = OrvaneCore::Weight::regular;
    OrvaneCore::RenderMode m_renderMode = OrvaneCore::RenderMode::hierarchical;
    std::shared_ptr<OrvaneAppKit::QuickLookSymbolSession> m_session;
    std::optional<platform::Image> m_image;
    int m_renderCount = 0;
    bool m_reading = false;
    // Work scheduled for later holds a weak reference, so that it does nothing after the controller.
    std::shared_ptr<PreviewController*> m_self;
    // Joined before the next read starts and when the controller goes.
    std::thread m_reader;
};

} // namespace PeekPreview
