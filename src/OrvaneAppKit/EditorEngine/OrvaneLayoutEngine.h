// The editor's canvas engine, one per document: besides the base engine's items, layers,
// selection and scopes it carries what the editor's items read while they draw and hit-test (the
// document's presentation, the display flags and the thresholds of
// the variable preview), and it keeps guides, ghosts and the rotation anchor out of content bounds
// and selection.
#pragma once

#include "KQCanvasCore/Render/RenderDescription.h"
#include "KQCanvasRenderer/CanvasGridStyle.h"
#include "KQFile/ModelID.h"
#include "OrvaneAppKit/CanvasItems/KnockoutPathDescription.h"
#include "OrvaneAppKit/CanvasItems/PresentingEngine.h"
#include "OrvaneCore/Values/PresentationContext.h"
#include "OrvaneCore/Values/RGBAColor.h"
#include "platform/ui/Appearance.h"

#include <functional>
#include <memory>
#include <optional>
#include <unordered_map>

namespace OrvaneAppKit {

class OrvaneLayoutEngine : public PresentingEngine {
public:
    OrvaneLayoutEngine();

    // For each shape of the active alternate in the variable preview, the value at which it turns on.
    std::unordered_map<KQFile::ModelID, double> variableThresholdsByShape;

    // The presentation with its canvas colours resolved for the current appearance; computed on
    // every read, so a change of appearance shows on the next frame.
    OrvaneCore::PresentationContext resolvedPresentation() const override;

    // Where the light or dark appearance comes from; without one the interface counts as light.
    void setAppearance(std::shared_ptr<const platform::AppearanceProvider> appearance)
    {
        m_appearance = std::move(appearance);
    }
    // The control accent colour of each appearance, the hierarchical colour of a resolved light or
    // dark canvas; system blue unless the toolkit tells otherwise.
    void setAccentColours(OrvaneCore::RGBAColor light, OrvaneCore::RGBAColor dark)
    {
        m_accentLight = light;
        m_accentDark = dark;
    }

    // The grid style that contrasts with a presentation's canvas; the document may replace how it
    // is chosen.
    std::function<KQCanvasRenderer::CanvasGridStyle(const OrvaneCore::PresentationContext&)> gridStyle;

    // The grid to draw again over erased areas: present only when erasing does not erase the grid
    // and a grid is shown.
    std::optional<GridOverErase> gridOverErase() const override;

    // A shape that paints nothing visible keeps a faint outline. A change redraws every item.
    bool outlinesInvisibleShapes() const override { return m_outlinesInvisibleShapes; }
    void setOutlinesInvisibleShapes(bool outlines);
    // Erasing parts erase the grid behind them too; when off, a visible grid is drawn again over
    // erased areas. A change redraws every item.
    bool eraseErasesGrid() const override { return m_eraseErasesGrid; }
    void setEraseErasesGrid(bool erases);

    // 1 outside the variable preview; for a shape that the context's value has not switched on, 0
    // when inactive shapes hide and 0.3 when they dim.
    double variablePreviewAlpha(
        const std::optional<KQFile::ModelID>& shapeID, const OrvaneCore::PresentationContext& context) const;
    double variablePreviewAlpha(
        const KQFile::ModelID& shapeID, const OrvaneCore::PresentationContext& context) const override;
    // The description at that opacity, or unchanged at full opacity.
    KQCanvasCore::RenderDescriptionRef applyingVariablePreview(KQCanvasCore::RenderDescriptionRef description,
        const std::optional<KQFile::ModelID>& shapeID, const OrvaneCore::PresentationContext& context) const;

    // The union of every item's visual bounds but guides' and plain ghosts'; none when empty.
    std::optional<platform::Rect> contentBounds() const override;
    // Diamonds while the standard factory shears, squares otherwise.
    KQCanvasCore::HandleStyle resizeHandleStyle() const override;

protected:
    // Guides and the rotation anchor never join the selection.
    KQCanvasCore::LayoutItems shouldChangeSelection(
        const KQCanvasCore::LayoutItems& from, const KQCanvasCore::LayoutItems& to) override;

private:
    void reportAllItemsModified();

    bool m_outlinesInvisibleShapes = true;
    bool m_eraseErasesGrid = true;
    std::shared_ptr<const platform::AppearanceProvider> m_appearance;
    OrvaneCore::RGBAColor m_accentLight;
    OrvaneCore::RGBAColor m_accentDark;
};

// The engine an editor item is given is always the editor's; anything else is a programming error
// and stops the program.
const OrvaneLayoutEngine& editorEngine(const KQCanvasCore::BaseLayoutEngine& engine);
OrvaneLayoutEngine& editorEngine(KQCanvasCore::BaseLayoutEngine& engine);

} // namespace OrvaneAppKit
