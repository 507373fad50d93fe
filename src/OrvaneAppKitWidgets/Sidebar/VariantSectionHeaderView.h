// The header above a variant with several alternates in the sidebar: the variant's in-place
// name, which a double click starts editing. Main thread.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <QWidget>

namespace OrvaneAppKitWidgets {

class VariantNameEditView;

class VariantSectionHeaderView : public QWidget {
public:
    explicit VariantSectionHeaderView(QWidget* parent = nullptr);

    VariantNameEditView* nameEdit() const { return m_nameEdit; }

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    VariantNameEditView* m_nameEdit = nullptr;
};

} // namespace OrvaneAppKitWidgets
