// One inspector pane built in code: rows of labelled controls, each bound to one key of the
// selection's key source, so that the pane shows and edits whatever is selected in the frontmost
// document. Binding a key the source does not serve is a programming error. The stroke and colour
// panes show only "Nothing is selected" while the source reports no selection to paint; the
// document and animation panes split their rows over two sub-tabs whose choice all inspectors
// share.
#pragma once

#include "OrvaneAppKit/Inspection/InspectorKey.h"
#include "OrvaneAppKit/Inspection/InspectorKeySource.h"
#include "OrvaneAppKitWidgets/Inspector/InspectorKeyBinder.h"
#include "OrvaneAppKitWidgets/Inspector/InspectorPane.h"
#include "OrvaneAppKitWidgets/Inspector/ShowAllValuesPopover.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class QFormLayout;
class QLabel;
class QScrollArea;
class QVBoxLayout;

namespace platform {
class UserDefaults;
}

namespace OrvaneAppKit {
class OrvaneDocument;
} // namespace OrvaneAppKit

namespace OrvaneAppKitWidgets {

class PaneColourControls;
class SegmentedControl;
class ShowAllValuesPopover;
class WeightVariationButton;
class PaneDashControls;

class InspectorPaneView final : public QWidget {
public:
    struct Services {
        // Where the sub-tab choices are kept; without settings every pane opens on its first.
        platform::UserDefaults* defaults = nullptr;
        // Settings are left as they are while the application quits.
        std::function<bool()> isTerminating;
        // The document the asset-catalog buttons act on; they do nothing without one.
        std::function<OrvaneDocument*()> frontmostDocument;
        std::function<void(const std::filesystem::path&)> revealInFileViewer;
    };

    InspectorPaneView(InspectorPane pane, InspectorKeySource& source, QWidget* parent = nullptr);
    InspectorPaneView(InspectorPane pane, InspectorKeySource& source, Services services, QWidget* parent);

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
    // The selected sub-tab of the document and animation panes; -1 on the others.
    int subTab() const;
    SegmentedControl* subTabControl() const { return m_subTabs; }

    // The per-weight values popover opened last, while open.
    ShowAllValuesPopover* openAllValues() const
    {
        return m_allValues && m_allValues->isVisible() ? m_allValues.data() : nullptr;
    }

private:
    void build();
    void placeRow(
        QFormLayout* form, const char* label, QWidget* placed, InspectorKey shownBy, InspectorKey hiddenBy);
    QWidget* popupControl(const std::string& key, const char* label);
    QWidget* colourWell(std::string_view key, const char* label);
    QWidget* assetCatalogRow();
    void addSubTabs(QVBoxLayout* layout, const std::string& defaultsKey, const QStringList& titles);
    void showSubTab(int index);
    OrvaneDocument* frontmostDocument() const;
    void chooseAssetCatalog();
    void revealAssetCatalog();
    void clearAssetCatalog();
    void syncAssetCatalogNow();
    QWidget* withVariationButton(QWidget* field, const char* aspect, InspectorKey variationKey);
    WeightVariationButton* variationButton(
        QWidget* parent, const char* aspect, InspectorKey variationKey, const char* name);
    void showAllValues(WeightVariationButton& button);
    void applyEmptyState();

    InspectorPane m_pane;
    InspectorKeySource& m_source;
    Services m_services;
    InspectorKeyBinder m_binder;
    QWidget* m_content = nullptr;
    QScrollArea* m_scroll = nullptr;
    SegmentedControl* m_subTabs = nullptr;
    std::vector<QWidget*> m_pages;
    QLabel* m_emptyLabel = nullptr;
    PaneDashControls* m_dashControls = nullptr;
    std::vector<PaneColourControls*> m_colourRows;
    QPointer<ShowAllValuesPopover> m_allValues;
    platform::Cancellable m_emptyStateObservation;
};

} // namespace OrvaneAppKitWidgets
