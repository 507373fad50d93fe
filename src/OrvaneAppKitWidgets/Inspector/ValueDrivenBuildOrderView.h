// The table "Variable Rendering Build Order" of an inspector window's drawer: the steps of the
// frontmost document's variable rendering in the order they come into effect, kept in step with the
// canvas selection both ways. It only displays the order.
#pragma once

#include "KQFile/ModelID.h"
#include "OrvaneAppKitWidgets/Namespace.h"
#include "platform/foundation/Cancellable.h"

#include <QWidget>
#include <memory>
#include <unordered_set>
#include <vector>

class QListWidget;

namespace KQCanvasCore {
class BaseLayoutEngine;
struct LayoutContext;
} // namespace KQCanvasCore

namespace OrvaneAppKit {
class FrontmostDocumentTracker;
} // namespace OrvaneAppKit

namespace OrvaneAppKitWidgets {

class ValueDrivenBuildOrderView final : public QWidget {
public:
    explicit ValueDrivenBuildOrderView(FrontmostDocumentTracker& tracker, QWidget* parent = nullptr);

    QListWidget* table() const { return m_table; }
    const std::vector<KQFile::ModelID>& rowIDs() const { return m_rowIDs; }
    void reload();

private:
    void attachToEngine();
    void engineDidChange(const KQCanvasCore::LayoutContext& context);
    void tableSelectionChanged();
    std::unordered_set<KQFile::ModelID> canvasSelection() const;

    FrontmostDocumentTracker& m_tracker;
    QListWidget* m_table;
    std::vector<KQFile::ModelID> m_rowIDs;
    std::weak_ptr<KQCanvasCore::BaseLayoutEngine> m_observedEngine;
    platform::Cancellable m_engineObservation;
    platform::Cancellable m_activeLayerObservation;
    std::vector<platform::Cancellable> m_observations;
    bool m_syncingFromCanvas = false;
};

} // namespace OrvaneAppKitWidgets
