// The previewer window of a document: its primary symbol drawn large, with a pop-up for the master
// weight and a segmented control for the rendering mode below it; changing either draws it again.
// While a document is being read a busy bar above the controls says so.
// What is drawn, and the choices that stay when another document is shown, are the preview
// controller's. Main thread.
#pragma once

#include "PeekPreview/PreviewController.h"

#include "OrvaneCore/Values/RenderMode.h"
#include "OrvaneCore/Values/Weight.h"
#include "orvane-preview/window/FirstMouseControls.h"
#include "orvane-preview/window/SymbolImageView.h"

#include <QProgressBar>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace PeekPreview {

class PreviewViewController {
public:
    // The error for the user when the document could not be read; none on success.
    using CompletionHandler = PreviewController::CompletionHandler;

    static constexpr int viewWidth = 700;
    static constexpr int viewHeight = 660;
    // Points; the picture has twice as many pixels.
    static constexpr double imageSide = PreviewController::imageSide;

    PreviewViewController();
    ~PreviewViewController();
    PreviewViewController(const PreviewViewController&) = delete;
    PreviewViewController& operator=(const PreviewViewController&) = delete;

    // Made on first use.
    QWidget& view();

    // Returns at once; the document is read on a thread of its own, the busy bar shown meanwhile,
    // and the handler told on the main thread how that went. A failure keeps the document shown
    // before, if any.
    void preparePreviewOfFile(const std::filesystem::path& file, CompletionHandler handler);

    // The action of both controls.
    void controlChanged();

    SymbolImageView& imageView() { return *m_imageView; }
    FirstMouseSegmentedControl& modeControl() { return *m_modeControl; }
    FirstMousePopUpButton& weightPopup() { return *m_weightPopup; }
    QProgressBar& readingProgress() { return *m_readingProgress; }
    PreviewController& preview() { return m_preview; }
    OrvaneCore::Weight selectedWeight() const { return m_preview.weight(); }
    OrvaneCore::RenderMode selectedRenderMode() const { return m_preview.renderMode(); }
    // How many times the symbol has been drawn.
    int renderCount() const { return m_preview.renderCount(); }

    static QString title(OrvaneCore::Weight weight);
    static QString title(OrvaneCore::RenderMode mode);

private:
    void loadView();
    void showImage();

    std::unique_ptr<QWidget> m_view;
    SymbolImageView* m_imageView = nullptr;
    FirstMouseSegmentedControl* m_modeControl = nullptr;
    FirstMousePopUpButton* m_weightPopup = nullptr;
    QProgressBar* m_readingProgress = nullptr;
    PreviewController m_preview;
};

} // namespace PeekPreview
