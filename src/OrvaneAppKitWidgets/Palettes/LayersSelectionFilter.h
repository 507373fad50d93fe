// The outline's selection model, which keeps an extended selection of rows within the selection
// scope of its anchor row.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <QItemSelectionModel>

namespace OrvaneAppKitWidgets {

class LayersOutlineModel;
class LayersPanel;

// Keeps an extended selection within the selection scope of its anchor row.
class LayersSelectionFilter final : public QItemSelectionModel {
public:
    LayersSelectionFilter(LayersOutlineModel* model, LayersPanel& panel);

    using QItemSelectionModel::select;
    void select(const QItemSelection& selection, QItemSelectionModel::SelectionFlags command) override;

private:
    LayersOutlineModel& m_model;
    LayersPanel& m_panel;
};

} // namespace OrvaneAppKitWidgets
