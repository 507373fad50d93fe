// The Layers palette mirroring the selection both ways: the canvas selection shown and its scope
// tinted in the rows, and the rows chosen selected on the canvas.
#pragma once

#include "OrvaneAppKit/ViewModel/PaletteNode.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <QColor>
#include <functional>
#include <optional>
#include <unordered_set>
#include <vector>

namespace OrvaneAppKitWidgets {

class LayersColourEditing;
class LayersDocumentTrees;
class LayersOutlineModel;
class LayersOutlineView;
class LayersPathExpansion;

// Keeps the rows' selection and the canvas's in step without either echoing back to the other,
// and counts its reveals and what they read, so that a test can tell work repeated from work saved.
class LayersSelectionSync final {
public:
    struct Context {
        LayersDocumentTrees& documents;
        LayersOutlineModel& model;
        LayersOutlineView& outline;
        // Opens the rows above a selected object.
        LayersPathExpansion& expansion;
        // The layer colour a tinted row shows, which may be one being picked.
        const LayersColourEditing& colourEditing;
        // Runs just before rows chosen in the outline select on the canvas.
        std::function<void()> beforeSelectingOnCanvas;
    };

    explicit LayersSelectionSync(Context context);

    // With `containersStay`, nothing changed since the last reveal but shapes' values that keep
    // their rows where they were, so that no object moved to another container.
    void reveal(bool containersStay = false);
    // The rows now chosen in the outline, selected on the canvas.
    void selectOnCanvas();
    void selectAndReveal(const PaletteNode& node);
    std::optional<QColor> scopeTint(const PaletteNode& node) const;
    // While the outline is being brought to the canvas selection.
    bool isSyncing() const { return m_syncing; }
    // A row closed, or rows were read afresh, added or taken away: a selected object's ancestors
    // may be closed now.
    void forgetOpenedAncestors() { m_openedAncestors.reset(); }

    int reveals() const { return m_reveals; }
    int ancestorOpenings() const { return m_ancestorOpenings; }
    int containerReadings() const { return m_containerReadings; }

private:
    Context m_context;
    LayersOutlineModel& m_model;
    LayersOutlineView& m_outline;
    bool m_syncing = false;
    int m_reveals = 0;
    int m_ancestorOpenings = 0;
    int m_containerReadings = 0;
    // The objects whose rows above the last reveal opened, while no row has closed or changed
    // since: a reveal of the same objects then finds those rows open still. With the containers
    // of the selected objects that reveal read.
    struct OpenedAncestors {
        const void* viewModel = nullptr;
        const void* tree = nullptr;
        std::vector<PaletteNode> objects;
        std::unordered_set<KQFile::ModelID> containers;
    };
    std::optional<OpenedAncestors> m_openedAncestors;
};

} // namespace OrvaneAppKitWidgets
