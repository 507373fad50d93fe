// One inspector pane built in code: rows of labelled controls, each bound to one key of the
// selection's key source, so that the pane shows and edits whatever is selected in the frontmost
// document. A control whose key the source does not serve stays disabled. The stroke and colour
// panes show only "Nothing is selected" while the source reports no selection to paint.
#pragma once

#include "OrvaneAppKit/Inspection/InspectorKeySource.h"
#include "OrvaneAppKit/Window/InspectorKeyBinder.h"
#include "OrvaneAppKit/Window/InspectorPane.h"
#include "OrvaneAppKit/Window/ShowAllValuesPopover.h"

#include <QPointer>
#include <QWidget>
#include <string>
#include <vector>

class QLabel;

namespace OrvaneAppKit {

class PaneColourControls;
class ShowAllValuesPopover;
class WeightVariationButton;
class PaneDashControls;

class InspectorPaneView final : public QWidget {
public:
    InspectorPaneView(InspectorPane pane, InspectorKeySource& source, QWidget* parent = nullptr);

    InspectorPane pane() const { return m_pane; }
    // Writes what a field holds and has not written yet.
    void commitPendingEdits() { m_binder.commitPendingEdits(); }

    // The label of the empty state; none for the panes that never show it.
    QLabel* emptyStateLabel() const { return m_emptyLabel; }
    // The stroke pane's dash rows, presets, options and preview; none on the other panes.
    PaneDashControls* dashControls() const { return m_dashControls; }
    // The paint rows ("fill", "stroke", "layer") of the colour and layer panes.
    PaneColourControls* colourRow(const QString& paintTarget) const;
    // The bound control of a key, found by its object name.
    QWidget* control(const std::string& key) const;

    // Whether the key is one the source serves at all.
    static bool isServed(const std::string& key);

    // The per-weight values popover opened last, while open.
    ShowAllValuesPopover* openAllValues() const
    {
        return m_allValues && m_allValues->isVisible() ? m_allValues.data() : nullptr;
    }

private:
    void build();
    QWidget* withVariationButton(QWidget* field, const char* aspect, const char* variationKey);
    WeightVariationButton* variationButton(
        QWidget* parent, const char* aspect, const char* variationKey, const char* name);
    void showAllValues(WeightVariationButton& button);
    void applyEmptyState();

    InspectorPane m_pane;
    InspectorKeySource& m_source;
    InspectorKeyBinder m_binder;
    QWidget* m_content = nullptr;
    QLabel* m_emptyLabel = nullptr;
    PaneDashControls* m_dashControls = nullptr;
    std::vector<PaneColourControls*> m_colourRows;
    QPointer<ShowAllValuesPopover> m_allValues;
    platform::Cancellable m_emptyStateObservation;
};

} // namespace OrvaneAppKit
