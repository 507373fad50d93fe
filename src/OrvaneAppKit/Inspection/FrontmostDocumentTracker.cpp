/*
 * Tracks the front document by weak reference; both window events end in setCurrentViewModel, the
 * one place that stores and posts.
 */
#include "OrvaneAppKit/Inspection/FrontmostDocumentTracker.h"

#include "platform/foundation/NotificationCenter.h"

namespace OrvaneAppKit {

FrontmostDocumentTracker::FrontmostDocumentTracker(const std::shared_ptr<OrvaneViewModel>& mainDocument)
    : m_current(mainDocument)
{
}

FrontmostDocumentTracker& FrontmostDocumentTracker::shared()
{
    static FrontmostDocumentTracker tracker;
    return tracker;
}

bool FrontmostDocumentTracker::holds(const std::shared_ptr<OrvaneViewModel>& viewModel) const
{
    // By the identity of the object held: an expired reference holds none.
    return m_current.lock() == viewModel;
}

void FrontmostDocumentTracker::setCurrentViewModel(const std::shared_ptr<OrvaneViewModel>& viewModel)
{
    if (holds(viewModel))
        return;
    m_current = viewModel;
    // Posted after the store, so observers that ask for the current view model get the new one.
    platform::NotificationCenter::defaultCenter().post(didChange, this);
}

void FrontmostDocumentTracker::windowDidBecomeMain(const std::shared_ptr<OrvaneViewModel>& documentViewModel)
{
    if (!documentViewModel)
        return;
    setCurrentViewModel(documentViewModel);
}

void FrontmostDocumentTracker::windowWillClose(
    const OrvaneViewModel& closing, const std::vector<std::shared_ptr<OrvaneViewModel>>& documentsFrontToBack)
{
    if (m_current.lock().get() != &closing)
        return;
    // Stays null when no other document is open; the tracker is then cleared, which posts too.
    std::shared_ptr<OrvaneViewModel> replacement;
    for (const auto& each : documentsFrontToBack) {
        if (each && each.get() != &closing) {
            replacement = each;
            break;
        }
    }
    setCurrentViewModel(replacement);
}

} // namespace OrvaneAppKit
