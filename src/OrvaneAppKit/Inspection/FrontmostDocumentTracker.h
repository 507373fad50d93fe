// Names the view model of the document whose window is in front, for the inspectors, palettes and
// floating views, and posts "Orvane.FrontmostDocumentTracker.didChange" whenever that changes
// identity. Activating an inspector or a palette changes nothing: only document windows do. The
// reference is weak, so a document that goes away leaves none, without a notification. Main
// thread only.
#pragma once

#include <memory>
#include <vector>

namespace OrvaneAppKit {

class OrvaneViewModel;

class FrontmostDocumentTracker {
public:
    static constexpr const char* didChange = "Orvane.FrontmostDocumentTracker.didChange";

    // Starts with the document of the main window, when there is one, without a notification.
    explicit FrontmostDocumentTracker(const std::shared_ptr<OrvaneViewModel>& mainDocument = nullptr);

    // The process's tracker, made on first use.
    static FrontmostDocumentTracker& shared();

    std::shared_ptr<OrvaneViewModel> currentViewModel() const { return m_current.lock(); }
    // Posts when the identity changes; setting the one already held posts nothing.
    void setCurrentViewModel(const std::shared_ptr<OrvaneViewModel>& viewModel);

    // A window became main: the view model of its document window, or none for any other window
    // (which changes nothing).
    void windowDidBecomeMain(const std::shared_ptr<OrvaneViewModel>& documentViewModel);
    // A document window will close; the document windows front to back give the replacement, the
    // closing one skipped. Closing a document that is not the current one changes nothing.
    void windowWillClose(const OrvaneViewModel& closing,
        const std::vector<std::shared_ptr<OrvaneViewModel>>& documentsFrontToBack);

private:
    bool holds(const std::shared_ptr<OrvaneViewModel>& viewModel) const;

    std::weak_ptr<OrvaneViewModel> m_current;
};

} // namespace OrvaneAppKit
