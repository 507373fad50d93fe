// The variants sidebar of a document window: the document's variants in their order, the
// alternates of a variant that has more than one beneath it, the alternate being edited marked,
// and a warning sign on each row whose alternates will not export as they look. Choosing a row
// makes its alternate the one the canvas edits. The rows are made again when the compatibility
// monitor it is bound to reports new warnings and when the document's variants change. Main
// thread only.
#pragma once

#include "platform/foundation/Cancellable.h"

#include <QPointer>
#include <QTreeWidget>
#include <memory>
#include <vector>

namespace OrvaneCore {
class AlternateModel;
}

namespace OrvaneAppKit {

class CompatibilityMonitor;
class OrvaneViewModel;

class VariantsSidebarController {
public:
    explicit VariantsSidebarController(const std::shared_ptr<OrvaneViewModel>& viewModel);
    ~VariantsSidebarController();
    VariantsSidebarController(const VariantsSidebarController&) = delete;
    VariantsSidebarController& operator=(const VariantsSidebarController&) = delete;

    // The sidebar; whoever hosts it owns it.
    QWidget* view() const { return m_outline; }
    QTreeWidget* outline() const { return m_outline; }

    const std::shared_ptr<CompatibilityMonitor>& compatibilityMonitor() const { return m_monitor; }
    void setCompatibilityMonitor(std::shared_ptr<CompatibilityMonitor> monitor);
    // Moves the compatibility observer to the monitor and reloads the rows.
    void bind(const std::shared_ptr<CompatibilityMonitor>& monitor);
    void reloadItems();

private:
    void rowChosen(QTreeWidgetItem* row);

    std::weak_ptr<OrvaneViewModel> m_viewModel;
    std::shared_ptr<CompatibilityMonitor> m_monitor;
    QPointer<QTreeWidget> m_outline;
    // What the sidebar's connections and deferred reloads run in; gone with the controller.
    std::unique_ptr<QObject> m_context;
    // The alternate of each row, by the index the row carries.
    std::vector<std::weak_ptr<OrvaneCore::AlternateModel>> m_rows;
    platform::Cancellable m_compatibilityObserver;
    std::vector<platform::Cancellable> m_observers;
    bool m_choosing = false;
};

} // namespace OrvaneAppKit
