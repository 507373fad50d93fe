// A document's window as the shell shows it: the canvas of the document's view model in a main
// window, with the commands the canvas itself needs (undo and redo on the document's history, the
// presented weight, rendering mode and scale, zoom, full screen). Closing the window closes the
// document, asking about unsaved changes first. Main thread.
#pragma once

#include "OrvaneAppKit/Shell/ShellWindow.h"

#include <QMainWindow>
#include <memory>

namespace KQCanvasAppKit {
class CanvasScrollView;
}

namespace OrvaneAppKit {

class GuideRendererSource;

class EditorWindow final : public ShellWindow, public platform::Responder {
public:
    EditorWindow(OrvaneDocument& document, std::shared_ptr<OrvaneViewModel> viewModel);
    ~EditorWindow() override;
    EditorWindow(const EditorWindow&) = delete;
    EditorWindow& operator=(const EditorWindow&) = delete;

    // ShellWindow
    QMainWindow* mainWindow() const override;
    platform::Responder& firstResponder() override { return *this; }
    std::shared_ptr<OrvaneViewModel> viewModel() const override { return m_viewModel; }
    void refreshTitle() override;

    // DocumentWindow
    void present() override;
    void showWarnings(const std::vector<OrvaneWarning>& warnings) override;

    KQCanvasAppKit::CanvasScrollView& scrollView() const { return *m_scrollView; }

private:
    class Frame;
    void registerActions();

    OrvaneDocument& m_document;
    std::shared_ptr<OrvaneViewModel> m_viewModel;
    std::shared_ptr<GuideRendererSource> m_guideSource;
    std::unique_ptr<Frame> m_window;
    KQCanvasAppKit::CanvasScrollView* m_scrollView = nullptr;
};

} // namespace OrvaneAppKit
