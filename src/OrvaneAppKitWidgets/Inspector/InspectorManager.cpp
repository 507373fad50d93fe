/*
 * Keeps the list of open inspector windows and lets the palettes act on it. A window enters the
 * list in newInspector and leaves it through its own onClose, close, closeAll or the destructor;
 * all but the last end in countChanged, which stores the shown flag before it sends the signal.
 * The palettes pass that signal on as their own, and fall back to the base class for a preview
 * callback that was not given.
 */
#include "OrvaneAppKitWidgets/Inspector/InspectorManager.h"

#include "platform/foundation/UserDefaults.h"

#include <algorithm>

namespace OrvaneAppKitWidgets {

InspectorManager::InspectorManager(Services services)
    : m_services(std::move(services))
{
}

InspectorManager::~InspectorManager()
{
    // The windows go without countChanged, so the stored flag keeps its last value. Clearing
    // onClose keeps them from calling into a manager that is being destroyed.
    for (auto* window : std::exchange(m_inspectors, {})) {
        window->onClose = nullptr;
        delete window;
    }
}

InspectorWindow& InspectorManager::newInspector()
{
    // Read before the new window joins the list, or it would cascade from itself.
    const QWidget* cascadeFrom = m_inspectors.empty() ? nullptr : m_inspectors.back();
    auto* window = new InspectorWindow(m_services.content, m_nextScriptingID++);
    // Qt deletes the window once it has closed, so the list must drop its pointer by then.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->onClose = [this](InspectorWindow& closing) {
        remove(closing);
        countChanged();
    };
    m_inspectors.push_back(window);
    window->show(cascadeFrom, m_services.documentWindow ? m_services.documentWindow() : nullptr,
        m_services.firstPlacement);
    countChanged();
    return *window;
}

void InspectorManager::remove(InspectorWindow& window)
{
    std::erase(m_inspectors, &window);
}

void InspectorManager::close(InspectorWindow& window)
{
    if (std::find(m_inspectors.begin(), m_inspectors.end(), &window) == m_inspectors.end())
        return;
    // Cleared so that this closing is not counted twice.
    window.onClose = nullptr;
    remove(window);
    window.close();
    countChanged();
}

void InspectorManager::closeAll()
{
    // The list is empty before the first window closes, and one change is sent for them all.
    for (auto* window : std::exchange(m_inspectors, {})) {
        window->onClose = nullptr;
        window->close();
    }
    countChanged();
}

void InspectorManager::countChanged()
{
    const auto& content = m_services.content;
    if (content.defaults && !(content.isTerminating && content.isTerminating()))
        content.defaults->set(shownKey, !m_inspectors.empty());
    m_countDidChange.send();
}

InspectorPalettes::InspectorPalettes(InspectorManager::Services services)
    : InspectorPalettes(std::move(services), PreviewToggles {})
{
}

InspectorPalettes::InspectorPalettes(InspectorManager::Services services, PreviewToggles previews)
    : m_manager(std::move(services))
    , m_previews(std::move(previews))
{
    // m_relays is declared after m_manager, so the connections go before the signal they listen
    // to.
    m_manager.countDidChange().connect([this] { inspectorCountDidChange().send(); }).store(m_relays);
    if (m_previews.previewVisibilityDidChange)
        m_previews.previewVisibilityDidChange->connect([this] { previewVisibilityDidChange().send(); })
            .store(m_relays);
    if (m_previews.animationVisibilityDidChange)
        m_previews.animationVisibilityDidChange->connect([this] { animationVisibilityDidChange().send(); })
            .store(m_relays);
}

bool InspectorPalettes::isPreviewOpen() const
{
    return m_previews.isPreviewOpen ? m_previews.isPreviewOpen() : WindowPalettes::isPreviewOpen();
}

void InspectorPalettes::togglePreview()
{
    m_previews.togglePreview ? m_previews.togglePreview() : WindowPalettes::togglePreview();
}

bool InspectorPalettes::isAnimationPreviewOpen() const
{
    return m_previews.isAnimationPreviewOpen ? m_previews.isAnimationPreviewOpen()
                                             : WindowPalettes::isAnimationPreviewOpen();
}

void InspectorPalettes::toggleAnimationPreview()
{
    m_previews.toggleAnimationPreview ? m_previews.toggleAnimationPreview()
                                      : WindowPalettes::toggleAnimationPreview();
}

} // namespace OrvaneAppKitWidgets
