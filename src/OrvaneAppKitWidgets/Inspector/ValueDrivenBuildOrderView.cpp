/*
 * Lists a document's variable rendering steps and carries the selection between that list and the
 * canvas. A change of front document, active layer or engine state leads to reload, which rebuilds
 * the rows from the view model and marks those selected on the canvas; picking rows goes the other
 * way through tableSelectionChanged. m_syncingFromCanvas is set while reload fills the table, so
 * the two directions don't feed each other. Rows and m_rowIDs have to match index for index.
 */
#include "OrvaneAppKitWidgets/Inspector/ValueDrivenBuildOrderView.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/LayoutContext.h"
#include "OrvaneAppKit/CanvasItems/OrvaneClipMaskItem.h"
#include "OrvaneAppKit/CanvasItems/OrvaneGroupItem.h"
#include "OrvaneAppKit/CanvasItems/OrvaneTextItem.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/Inspection/FrontmostDocumentTracker.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/foundation/NotificationCenter.h"

#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

namespace OrvaneAppKitWidgets {

using KQCanvasCore::LayoutContext;

namespace {

// The model of a selected shape, text, group or clip mask item; nothing for other items or a gone
// model.
template<class Item> std::optional<KQFile::ModelID> buildOrderModelOf(const KQCanvasCore::LayoutItemRef& item)
{
    // An empty reference fails the cast just as a wrong type does, and both give nothing.
    if (auto* typed = dynamic_cast<const Item*>(item.get())) {
        if (auto model = typed->model())
            return model->id();
    }
    return std::nullopt;
}

std::optional<KQFile::ModelID> buildOrderModelID(const KQCanvasCore::LayoutItemRef& item)
{
    if (auto id = buildOrderModelOf<ShapeItem>(item))
        return id;
    if (auto id = buildOrderModelOf<OrvaneTextItem>(item))
        return id;
    if (auto id = buildOrderModelOf<OrvaneGroupItem>(item))
        return id;
    return buildOrderModelOf<OrvaneClipMaskItem>(item);
}

} // namespace

ValueDrivenBuildOrderView::ValueDrivenBuildOrderView(FrontmostDocumentTracker& tracker, QWidget* parent)
    : QWidget(parent)
    , m_tracker(tracker)
    , m_table(new QListWidget(this))
{
    setObjectName(QStringLiteral("valueDrivenBuildOrder"));
    auto* title = new QLabel(QStringLiteral("Variable Rendering Build Order"), this);
    title->setForegroundRole(QPalette::PlaceholderText);
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setAccessibleName(QStringLiteral("Variable Rendering Build Order"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(title);
    layout->addWidget(m_table, 1);
    connect(m_table, &QListWidget::itemSelectionChanged, this, [this] { tableSelectionChanged(); });
    auto& center = platform::NotificationCenter::defaultCenter();
    m_observations.push_back(center.addObserver(FrontmostDocumentTracker::didChange, &m_tracker,
        [this](const platform::Notification&) { reload(); }));
    reload();
}

void ValueDrivenBuildOrderView::attachToEngine()
{
    auto viewModel = m_tracker.currentViewModel();
    std::shared_ptr<KQCanvasCore::BaseLayoutEngine> engine = viewModel ? viewModel->engine() : nullptr;
    // Keeps the existing connections when the engine is unchanged, since reload calls this every
    // time. The engine is held weakly, so one that is gone compares as none.
    if (engine == m_observedEngine.lock() && (engine || m_observedEngine.expired()))
        return;
    // Cancelled before connecting anew, so that changes in the document left behind no longer
    // reload this table.
    m_engineObservation.cancel();
    m_activeLayerObservation.cancel();
    m_observedEngine = engine;
    if (!engine)
        return;
    m_engineObservation
        = engine->didChange().connect([this](const LayoutContext& context) { engineDidChange(context); });
    m_activeLayerObservation = viewModel->activeLayerDidChange().connect([this] { reload(); });
}

std::unordered_set<KQFile::ModelID> ValueDrivenBuildOrderView::canvasSelection() const
{
    std::unordered_set<KQFile::ModelID> ids;
    auto viewModel = m_tracker.currentViewModel();
    if (!viewModel || !viewModel->engine())
        return ids;
    for (const auto& item : viewModel->engine()->selection().selectedItems()) {
        if (auto id = buildOrderModelID(item))
            ids.insert(*id);
    }
    return ids;
}

void ValueDrivenBuildOrderView::reload()
{
    attachToEngine();
    auto viewModel = m_tracker.currentViewModel();
    // Clearing and selecting rows can emit itemSelectionChanged; unguarded, the half-filled table
    // would be written back as the canvas selection.
    m_syncingFromCanvas = true;
    m_table->clear();
    m_rowIDs.clear();
    if (viewModel) {
        const auto selected = canvasSelection();
        for (const auto& step : viewModel->variableStepObjects()) {
            // Constructing the item with the table as its parent appends it, so the ID pushed next
            // gets the same index as the row.
            auto* row = new QListWidgetItem(QString::fromStdString(step.name), m_table);
            m_rowIDs.push_back(step.id);
            row->setSelected(selected.contains(step.id));
        }
    }
    m_syncingFromCanvas = false;
}

void ValueDrivenBuildOrderView::engineDidChange(const LayoutContext& context)
{
    bool dragging = false;
    if (auto engine = m_observedEngine.lock())
        dragging = engine->hasActiveDrag();
    // Modified items alone don't reload while a drag is active, which spares a rebuild per drag
    // step; the change of drag state brings the table up to date. The other flags reload even
    // during a drag.
    if (context.itemsRemoved || context.layerPropertiesChanged || context.selectionChanged
        || context.itemsAdded || context.layersChanged || context.itemLayerAssignmentsChanged
        || context.editingScopeChanged || context.dragStateChanged || (context.itemsModified && !dragging))
        reload();
}

void ValueDrivenBuildOrderView::tableSelectionChanged()
{
    auto viewModel = m_tracker.currentViewModel();
    if (m_syncingFromCanvas || !viewModel || !viewModel->engine())
        return;
    // The set is for comparing with the canvas, where order doesn't matter; the vector keeps row
    // order for the items passed to select.
    std::unordered_set<KQFile::ModelID> chosen;
    std::vector<KQFile::ModelID> ordered;
    for (int row = 0; row < m_table->count(); ++row) {
        if (m_table->item(row)->isSelected() && std::size_t(row) < m_rowIDs.size()) {
            chosen.insert(m_rowIDs[std::size_t(row)]);
            ordered.push_back(m_rowIDs[std::size_t(row)]);
        }
    }
    // Equal sets mean the canvas already has this choice, so nothing is written back.
    if (chosen == canvasSelection())
        return;
    KQCanvasCore::LayoutItems items;
    for (const auto& id : ordered) {
        // An ID whose item can't be found is left out; if none is found, an empty list is
        // selected.
        if (auto item = viewModel->items().item(id))
            items.push_back(item);
    }
    viewModel->engine()->selection().select(items, false);
}

} // namespace OrvaneAppKitWidgets
