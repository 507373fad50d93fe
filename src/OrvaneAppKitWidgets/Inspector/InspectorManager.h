// Keeps the open inspector windows: opens new ones (cascading from the last opened), closes one or
// all, and after every change of their number stores whether any is shown, so that the next
// launch reopens one, and sends countDidChange.
#pragma once

#include "OrvaneAppKitWidgets/Controls/WindowPalettes.h"
#include "OrvaneAppKitWidgets/Inspector/InspectorWindow.h"
#include "OrvaneAppKitWidgets/Namespace.h"
#include "platform/foundation/Cancellable.h"
#include "platform/foundation/Signal.h"

#include <functional>
#include <memory>
#include <vector>

namespace OrvaneAppKitWidgets {

class InspectorManager {
public:
    static constexpr const char* shownKey = "Orvane.inspector.shown";

    struct Services {
        InspectorContentView::Services content;
        // The frontmost document window, beside which a first inspector opens.
        std::function<QWidget*()> documentWindow;
        // Where a first inspector goes when no corner is stored (the palettes' answer).
        InspectorWindow::FirstPlacement firstPlacement;
    };

    explicit InspectorManager(Services services);
    ~InspectorManager();
    InspectorManager(const InspectorManager&) = delete;
    InspectorManager& operator=(const InspectorManager&) = delete;

    InspectorWindow& newInspector();
    // A window that is not open here is left alone and nothing is posted.
    void close(InspectorWindow& window);
    void closeAll();
    const std::vector<InspectorWindow*>& inspectors() const { return m_inspectors; }
    int count() const { return static_cast<int>(m_inspectors.size()); }
    platform::Signal<>& countDidChange() { return m_countDidChange; }

private:
    void remove(InspectorWindow& window);
    void countChanged();

    Services m_services;
    platform::Signal<> m_countDidChange;
    std::vector<InspectorWindow*> m_inspectors;
    int m_nextScriptingID = 1;
};

// The process's palettes with real inspector windows behind the inspector count and toggles, and
// the previews' shown state read from, their toggles sent to and their visibility signals passed on
// from the previews' own controllers when they are given (without them the previews keep a plain
// shown flag here).
class InspectorPalettes final : public WindowPalettes {
public:
    struct PreviewToggles {
        std::function<bool()> isPreviewOpen;
        std::function<void()> togglePreview;
        std::function<bool()> isAnimationPreviewOpen;
        std::function<void()> toggleAnimationPreview;
        platform::Signal<>* previewVisibilityDidChange = nullptr;
        platform::Signal<>* animationVisibilityDidChange = nullptr;
    };

    explicit InspectorPalettes(InspectorManager::Services services);
    InspectorPalettes(InspectorManager::Services services, PreviewToggles previews);

    int inspectorCount() const override { return m_manager.count(); }
    void newInspector() override { m_manager.newInspector(); }
    void closeAllInspectors() override { m_manager.closeAll(); }
    bool isPreviewOpen() const override;
    void togglePreview() override;
    bool isAnimationPreviewOpen() const override;
    void toggleAnimationPreview() override;
    InspectorManager& manager() { return m_manager; }

private:
    InspectorManager m_manager;
    PreviewToggles m_previews;
    std::vector<platform::Cancellable> m_relays;
};

} // namespace OrvaneAppKitWidgets
