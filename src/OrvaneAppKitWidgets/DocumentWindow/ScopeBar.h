// The breadcrumb bar along the top of the canvas: the active layer, the open editing scopes and the
// selection, each crumb a button that goes back out to its level, and at the right end the sync
// status dot, shown while the document has changes not yet synced to its asset catalog. Rebuilt on
// every engine change and every change of the active layer.
#pragma once

#include "OrvaneAppKitWidgets/DocumentWindow/ScopeCrumbs.h"
#include "OrvaneAppKitWidgets/Namespace.h"
#include "platform/foundation/Cancellable.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QWidget>
#include <vector>

namespace OrvaneAppKit {
class OrvaneViewModel;
} // namespace OrvaneAppKit

namespace OrvaneAppKitWidgets {

class SyncStatusDot final : public QWidget {
public:
    explicit SyncStatusDot(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};

class ScopeBar final : public QWidget {
public:
    explicit ScopeBar(OrvaneViewModel& viewModel, QWidget* parent = nullptr);

    void refresh();
    const std::vector<ScopeBarCrumb>& crumbs() const { return m_crumbs; }
    // The crumb buttons, in crumb order.
    const std::vector<QToolButton*>& crumbButtons() const { return m_buttons; }
    void crumbClicked(int index);
    SyncStatusDot* syncDot() const { return m_syncDot; }

private:
    OrvaneViewModel& m_viewModel;
    QHBoxLayout* m_crumbRow;
    SyncStatusDot* m_syncDot;
    std::vector<ScopeBarCrumb> m_crumbs;
    std::vector<QToolButton*> m_buttons;
    std::vector<QWidget*> m_separators;
    std::vector<platform::Cancellable> m_observers;
};

} // namespace OrvaneAppKitWidgets
