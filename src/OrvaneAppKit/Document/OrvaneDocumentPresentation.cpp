// The presentation changes scripts make: one field at a time, through the editor while it is
// open, else on the stored presentation.
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Document/ViewModelEditor.h"
#include "OrvaneAppKit/Settings/DocumentDefaults.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/DocumentModel.h"

namespace OrvaneAppKit {

// Looks in three places in a fixed order: the open editor, then the stored presentation, then the
// document defaults. The result is a copy, so a caller can edit it freely and nothing changes
// until it is written back.
OrvaneCore::PresentationContext OrvaneDocument::effectivePresentation() const
{
    if (m_editor)
        return m_editor->presentation();
    if (const auto stored = m_modelController->document()->presentation())
        return *stored;
    // The document's own defaults service is used when one was supplied, the standard user
    // defaults otherwise.
    return presentationFromDocumentDefaults(
        m_services.defaults ? *m_services.defaults : platform::UserDefaults::standard());
}

// Reads the whole presentation, lets the callback edit that copy, then writes the whole copy back
// by one of three routes, so the fields the callback leaves alone keep their effective values. The
// callback runs once, before anything is written, and must not be empty.
void OrvaneDocument::changePresentation(const std::function<void(OrvaneCore::PresentationContext&)>& change)
{
    auto presentation = effectivePresentation();
    change(presentation);
    if (m_editor) {
        if (auto* editor = dynamic_cast<ViewModelEditor*>(m_editor.get())) {
            // The view model brings the canvas up to date and announces the change.
            editor->viewModel()->presentation().setPresentation(presentation);
            return;
        }
        // The old weight has to be read before the assignment, or the comparison below could see
        // the new one. A new weight leads to a rebuild here; a new colour or scale is only
        // assigned.
        const auto previousWeight = m_editor->presentation().weight;
        m_editor->assignPresentation(presentation);
        if (presentation.weight != previousWeight)
            m_editor->rebuild();
        return;
    }
    // With no stored presentation either, what is passed on is the full set of defaults plus the
    // one changed field.
    storePresentation(presentation, true);
}

void OrvaneDocument::setPresentationWeight(OrvaneCore::Weight weight)
{
    changePresentation([&](auto& presentation) { presentation.weight = weight; });
}

void OrvaneDocument::setPresentationRenderingMode(OrvaneCore::RenderMode mode)
{
    changePresentation([&](auto& presentation) { presentation.renderMode = mode; });
}

void OrvaneDocument::setPresentationCanvasSize(OrvaneCore::Scale scale)
{
    changePresentation([&](auto& presentation) { presentation.scale = scale; });
}

void OrvaneDocument::setPresentationShadingValue(double value)
{
    changePresentation([&](auto& presentation) { presentation.vdsValue = value; });
}

void OrvaneDocument::setPresentationMonochromeColour(double red, double green, double blue, double alpha)
{
    changePresentation([&](auto& presentation) {
        presentation.monochromeColour = {red, green, blue, alpha};
    });
}

void OrvaneDocument::setPresentationHierarchicalColour(double red, double green, double blue, double alpha)
{
    changePresentation([&](auto& presentation) {
        presentation.hierarchicalColour = {red, green, blue, alpha};
    });
}

void OrvaneDocument::setPresentationPrimaryPaletteColour(double red, double green, double blue, double alpha)
{
    changePresentation([&](auto& presentation) {
        // Replaces only the primary entry; the secondary and tertiary colours come through
        // unchanged in the copy.
        presentation.paletteColours.primary = {red, green, blue, alpha};
    });
}

void OrvaneDocument::setPresentationSecondaryPaletteColour(
    double red, double green, double blue, double alpha)
{
    changePresentation([&](auto& presentation) {
        presentation.paletteColours.secondary = {red, green, blue, alpha};
    });
}

void OrvaneDocument::setPresentationTertiaryPaletteColour(double red, double green, double blue, double alpha)
{
    changePresentation([&](auto& presentation) {
        presentation.paletteColours.tertiary = {red, green, blue, alpha};
    });
}

} // namespace OrvaneAppKit
