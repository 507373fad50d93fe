// The outline's selection model, which keeps an extended selection of rows within the selection
// scope of its anchor row.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <QItemSelectionModel>

namespace OrvaneAppKitWidgets {

class LayersDocumentTrees;
class LayersOutlineModel;
class LayersSelectionSync;

// Keeps an extended selection within the selection scope of its anchor row.
class LayersSelectionFilter final : public QItemSelectionModel {
public:
    struct Context {
        LayersDocumentTrees& documents;
        // While it brings the rows to the canvas selection, any selection goes through as asked.
        const LayersSelectionSync& selectionSync;
    };

    LayersSelectionFilter(LayersOutlineModel* model, Context context);

    using QItemSelectionModel::select;
    void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) override;

private:
    LayersOutlineModel& m_model;
    Context m_context;
};

} // namespace OrvaneAppKitWidgets
