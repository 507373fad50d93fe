// Which rows of the Layers palette are open: every row but the compound paths not asked to stay
// open, the rows above one brought into view, and all paths opened or closed at once.
#pragma once

#include "OrvaneAppKit/ViewModel/PaletteNode.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <unordered_set>

class QModelIndex;

namespace OrvaneAppKitWidgets {

class LayersDocumentTrees;
class LayersOutlineModel;
class LayersOutlineView;

// Remembers the compound paths the user opened, across reloads of the rows; the opening and
// closing the palette itself does while reloading is not taken for the user's.
class LayersPathExpansion final {
public:
    LayersPathExpansion(
        LayersDocumentTrees& documents, LayersOutlineModel& model, LayersOutlineView& outline);

    // Reads the rows again; their opening is set afresh when the rows changed or when asked.
    void reloadRows(bool reopenRows);
    void collapseUnexpandedPathRows();
    void expandAncestors(const PaletteNode& node);
    // Every path, also those inside closed rows, is to stay open; or none. The rows open or
    // close at the next reload that reopens them.
    void keepAllPathsOpen();
    void keepNoPathsOpen() { m_expandedPathIDs.clear(); }
    void expansionChanged(const QModelIndex& index, bool expanded);
    const std::unordered_set<KQFile::ModelID>& expandedPathIDs() const { return m_expandedPathIDs; }

private:
    LayersDocumentTrees& m_documents;
    LayersOutlineModel& m_model;
    LayersOutlineView& m_outline;
    std::unordered_set<KQFile::ModelID> m_expandedPathIDs;
    bool m_suppressTracking = false;
};

} // namespace OrvaneAppKitWidgets
