/*
 * Compiles an alternate synchronously in the calling thread, giving the compiler a callback that
 * looks up each shape's transform by shape id and weight in a table worked out once beforehand.
 */
#include "OrvaneAppKit/StructureCommands/PreviewCompile.h"

#include "OrvaneAppKit/EditorEngine/ModelCanvasTransforms.h"
#include "OrvaneCore/Compile/SymbolCompile.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"

namespace OrvaneAppKit {

std::vector<OrvaneCore::CompiledSFLayer> compiledPreviewLayers(
    const std::shared_ptr<OrvaneCore::AlternateModel>& alternate)
{
    if (!alternate)
        return {};
    auto transforms = std::make_shared<WeightTransforms>(ModelCanvasTransforms::weightTransforms(*alternate));
    // The callback shares ownership of the table, so any copy of it the compiler keeps stays
    // valid. A shape or weight missing from the table gets a default-constructed transform.
    auto transform = [transforms](const OrvaneCore::ShapeModel& shape, OrvaneCore::Weight weight) {
        const auto found = transforms->find(shape.id());
        if (found == transforms->end())
            return platform::AffineTransform {};
        const auto atWeight = found->second.find(weight);
        return atWeight == found->second.end() ? platform::AffineTransform {} : atWeight->second;
    };
    std::vector<std::string> warnings;
    return OrvaneCore::compile(OrvaneCore::SFSymbolCompiler(), alternate, transform, {}, warnings);
}

} // namespace OrvaneAppKit
