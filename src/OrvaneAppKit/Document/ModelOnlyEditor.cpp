/*
 * Stands in for the canvas editor by keeping state in plain members: a presentation is stored
 * without redrawing or announcing anything here, and warnings go to the log since there is no
 * window.
 */
#include "OrvaneAppKit/Document/ModelOnlyEditor.h"

#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "platform/foundation/Log.h"

namespace OrvaneAppKit {

ModelOnlyEditor::ModelOnlyEditor(std::shared_ptr<OrvaneCore::OrvaneModelController> controller)
    : m_controller(std::move(controller))
{
}

void ModelOnlyEditor::assignPresentation(const OrvaneCore::PresentationContext& presentation)
{
    m_presentation = presentation;
}

std::shared_ptr<OrvaneCore::AlternateModel> ModelOnlyEditor::activeAlternate() const
{
    // A variant without a primary alternate is skipped, so the result can come from a later one;
    // null means that no variant has any.
    for (const auto& variant : orderedVariants()) {
        if (auto alternate = variant->primaryAlternate())
            return alternate;
    }
    return nullptr;
}

void ModelOnlyEditor::raiseWarnings(const std::vector<OrvaneWarning>& warnings)
{
    static const platform::Log log("document");
    for (const auto& warning : warnings)
        log.warning("Orvane warning: {} \u2014 {}", warning.title, warning.detail);
}

} // namespace OrvaneAppKit
