/*
 * Gathers the grid, its style and the view scale from the editor engine, or gives nothing when no
 * grid needs redrawing.
 */
#include "OrvaneAppKit/EditorEngine/ErasedAreaGrid.h"

#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"

namespace OrvaneAppKit {

std::optional<ErasedAreaGrid> ErasedAreaGrid::of(const KQCanvasCore::BaseLayoutEngine& engine)
{
    const OrvaneLayoutEngine& editor = editorEngine(engine);
    if (editor.eraseErasesGrid() || !editor.isGridVisible() || !editor.grid())
        return std::nullopt;
    // The check above has established that there is a grid to dereference.
    return ErasedAreaGrid {
        *editor.grid(), editor.gridStyle(editor.resolvedPresentation()), editor.viewScale()};
}

} // namespace OrvaneAppKit
