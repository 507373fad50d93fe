// The content of one inspector window: a row of eight tabs above the pane shown. A pane is built
// the first time it is shown and kept for the life of the window; leaving a pane writes its
// pending edits; the pane shown is stored so that a new window opens on it.
#pragma once

#include "OrvaneAppKit/Inspection/InspectorKeySource.h"
#include "OrvaneAppKitWidgets/Inspector/InspectorPane.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <QWidget>
#include <filesystem>
#include <functional>
#include <map>

class QStackedWidget;

namespace platform {
class UserDefaults;
}

namespace OrvaneAppKit {
class OrvaneDocument;
} // namespace OrvaneAppKit

namespace OrvaneAppKitWidgets {

class InspectorPaneView;
class SegmentedControl;

class InspectorContentView final : public QWidget {
public:
    static constexpr const char* paneDefaultsKey = "Orvane.inspector.pane";
    static constexpr int width = 280;
    static constexpr int paneHeight = 460;

    struct Services {
        InspectorKeySource* source = nullptr;
        platform::UserDefaults* defaults = nullptr;
        // Settings are left as they are while the application quits.
        std::function<bool()> isTerminating;
        // What the document pane's asset-catalog buttons act on and how they show a folder.
        std::function<OrvaneDocument*()> frontmostDocument;
        std::function<void(const std::filesystem::path&)> revealInFileViewer;
    };

    // Shows the stored pane.
    explicit InspectorContentView(Services services, QWidget* parent = nullptr);

    void showPane(InspectorPane pane);
    InspectorPane currentPane() const { return m_current; }
    InspectorPaneView* currentPaneView() const;
    // The panes built so far.
    const std::map<InspectorPane, InspectorPaneView*>& paneViews() const { return m_panes; }
    SegmentedControl& tabControl() const { return *m_tabs; }
    void commitCurrentPaneEdits();
    // The height the content asks of its window.
    int contentHeight() const;

    // Told after every pane switch.
    std::function<void(InspectorPane)> onPaneChanged;

    static QIcon icon(InspectorPane pane);

private:
    Services m_services;
    SegmentedControl* m_tabs = nullptr;
    QStackedWidget* m_stack = nullptr;
    std::map<InspectorPane, InspectorPaneView*> m_panes;
    InspectorPane m_current = InspectorPane::document;
};

} // namespace OrvaneAppKitWidgets
