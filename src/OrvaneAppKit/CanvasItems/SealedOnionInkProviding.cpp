/*
 * Flattens compiled layers into one ordered list of fill and erase outlines. The ink steps are
 * worked out for the weight and mode, mapped by the transform and collected in drawing order,
 * because an erase cuts into whatever was laid down before it.
 */
#include "OrvaneAppKit/CanvasItems/SealedOnionInkProviding.h"

#include "OrvaneCore/Values/PresentationContext.h"

namespace OrvaneAppKit {

SealedInk sealedOnionInk(const std::vector<OrvaneCore::CompiledSFLayer>& layers, OrvaneCore::Weight weight,
    OrvaneCore::RenderMode renderMode, const platform::AffineTransform& transform)
{
    OrvaneCore::PresentationContext presentation;
    presentation.weight = weight;
    presentation.renderMode = renderMode;
    SealedInk ink;
    auto append = [&](const platform::GraphicsPath& path, bool erases) {
        platform::GraphicsPath mapped = transform.isIdentity() ? path : path.transformed(transform);
        if (mapped.isEmpty())
            return;
        ink.push_back({std::move(mapped), erases});
    };
    for (const OrvaneCore::InkStep& step : OrvaneCore::inkSteps(layers, presentation)) {
        if (const auto* simple = std::get_if<OrvaneCore::SimpleInkStep>(&step)) {
            // A step that both erases and has a colour gives two entries, the erase first, so that
            // its own fill lands in the hole just cut.
            if (simple->erases)
                append(simple->path, true);
            if (simple->colour)
                append(simple->path, false);
            continue;
        }
        const auto& unit = std::get<OrvaneCore::UnitInkStep>(step);
        for (const OrvaneCore::InkPathStep& part : unit.steps) {
            if (part.erases && unit.punches)
                continue;
            append(part.path, part.erases || unit.punches);
        }
    }
    return ink;
}

} // namespace OrvaneAppKit
