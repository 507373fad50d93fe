// The previewer of a document: its primary symbol drawn large, with a pop-up for the master weight
// and a segmented control for the rendering mode below it; changing either draws it again. The
// choices stay when another document is shown. Main thread.
#pragma once

#include "PeekPreview/FirstMouseControls.h"
#include "PeekPreview/SymbolImageView.h"

#include "OrvaneCore/Values/RenderMode.h"
#include "OrvaneCore/Values/Weight.h"

#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace OrvaneAppKit {
class QuickLookSymbolSession;
}

namespace PeekPreview {

class PreviewViewController {
public:
    // The error for the user when the document could not be read; none on success.
    using CompletionHandler = std::function<void(std::optional<std::string> error)>;

    static constexpr int viewWidth = 700;
    static constexpr int viewHeight = 660;
    // Points; the picture has twice as many pixels.
    static constexpr double imageSide = 1024;

    PreviewViewController();
    ~PreviewViewController();
    PreviewViewController(const PreviewViewController&) = delete;
    PreviewViewController& operator=(const PreviewViewController&) = delete;

    // Made on first use.
    QWidget& view();

    // Returns at once; the document is read on a later turn of the main thread, and the handler
    // told how that went. A failure keeps the document shown before, if any.
    void preparePreviewOfFile(const std::filesystem::path& file, CompletionHandler handler);

    // The action of both controls.
    void controlChanged();

    SymbolImageView& imageView() { return *m_imageView; }
    FirstMouseSegmentedControl& modeControl() { return *m_modeControl; }
    FirstMousePopUpButton& weightPopup() { return *m_weightPopup; }
    OrvaneCore::Weight selectedWeight() const;
    OrvaneCore::RenderMode selectedRenderMode() const;
    // How many times the symbol has been drawn.
    int renderCount() const { return m_renderCount; }

    static QString title(OrvaneCore::Weight weight);
    static QString title(OrvaneCore::RenderMode mode);

private:
    void loadView();
    void updateImage();

    std::unique_ptr<QWidget> m_view;
    SymbolImageView* m_imageView = nullptr;
    FirstMouseSegmentedControl* m_modeControl = nullptr;
    FirstMousePopUpButton* m_weightPopup = nullptr;
    std::unique_ptr<OrvaneAppKit::QuickLookSymbolSession> m_session;
    int m_renderCount = 0;
};

} // namespace PeekPreview
