// The popover in which the exact position of one guide is typed: a "Guide" title and a numeric
// "Position" field showing the guide at the presented weight. Ending the edit (Return, leaving the
// field, or closing the popover) moves the guide as one undo step; closing without a change moves
// nothing.
#pragma once

#include "OrvaneAppKit/Commands/GuideEditorModel.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <QDoubleSpinBox>
#include <QWidget>

namespace OrvaneAppKitWidgets {

class GuideEditorPopover final : public QWidget {
public:
    GuideEditorPopover(GuideEditorModel model, QWidget* parent = nullptr);

    QDoubleSpinBox* field() const { return m_field; }
    const GuideEditorModel& model() const { return m_model; }

protected:
    void hideEvent(QHideEvent* event) override;

private:
    void commit();

    GuideEditorModel m_model;
    QDoubleSpinBox* m_field;
    double m_shownValue;
};

} // namespace OrvaneAppKitWidgets
