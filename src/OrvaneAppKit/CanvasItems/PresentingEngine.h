// The layout engine the editor's canvas items live in: a canvas engine that also knows which master
// weight and colours the editor presents, whether guides are locked, and the shared inner-fillet
// cache. The editor's own engine refines how the presentation is resolved for display; items only
// rely on what is declared here.
#pragma once

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQFile/ModelID.h"
#include "OrvaneAppKit/CanvasItems/KnockoutPathDescription.h"
#include "OrvaneAppKit/CompileStore/InnerFilletsStore.h"
#include "OrvaneCore/Values/PresentationContext.h"

#include <optional>

namespace OrvaneAppKit {

class PresentingEngine : public KQCanvasCore::BaseLayoutEngine {
public:
    PresentingEngine() = default;

    // Guides cannot be picked, selected or dragged.
    bool guidesLocked = false;

    const OrvaneCore::PresentationContext& presentation() const { return m_presentation; }
    virtual void setPresentation(const OrvaneCore::PresentationContext& presentation)
    {
        m_presentation = presentation;
    }
    // The presentation in which colours are displayed now.
    virtual OrvaneCore::PresentationContext resolvedPresentation() const { return m_presentation; }
    // How opaque a shape is drawn in the variable-rendering preview; 1 when it has no threshold.
    virtual double variablePreviewAlpha(const KQFile::ModelID&, const OrvaneCore::PresentationContext&) const
    {
        return 1;
    }
    // Whether erasing (knockouts) also erases the grid drawn below the artwork.
    virtual bool eraseErasesGrid() const { return false; }
    virtual bool outlinesInvisibleShapes() const { return false; }
    // The grid to draw again over erased areas; none unless the engine shows a grid that erasing
    // spares.
    virtual std::optional<GridOverErase> gridOverErase() const { return std::nullopt; }

    InnerFilletsStore& innerFillets() { return m_innerFillets; }
    const InnerFilletsStore& innerFillets() const { return m_innerFillets; }

    // The engine as the editor's engine. Handing an editor item any other engine is a programming
    // error: the program stops.
    static const PresentingEngine& of(const KQCanvasCore::BaseLayoutEngine& engine);
    static PresentingEngine& of(KQCanvasCore::BaseLayoutEngine& engine);

private:
    OrvaneCore::PresentationContext m_presentation;
    InnerFilletsStore m_innerFillets;
};

} // namespace OrvaneAppKit
