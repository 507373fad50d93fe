// What the view model's immediate compiles read of it: the document, the alternates proxies reach,
// the compiled-symbol store whose shape products they share, the container transforms of the
// canvas, the presented weight and the live text items, and itself held weakly for the text
// outliner handed to the compiler.
#pragma once

#include "KQFile/ModelID.h"
#include "OrvaneAppKit/EditorEngine/ModelCanvasTransforms.h"
#include "OrvaneAppKit/ViewModel/CanvasItemRegistry.h"
#include "OrvaneAppKit/ViewModel/CanvasPresentation.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Values/Weight.h"
#include "platform/graphics/AffineTransform.h"

#include <memory>
#include <unordered_set>

namespace OrvaneAppKit {

class CompiledSymbolStore;
class PreviewCompiler;

class PreviewCompileSource {
public:
    virtual ~PreviewCompileSource() = default;

    virtual const std::shared_ptr<OrvaneCore::OrvaneModelController>& controller() const = 0;
    // The alternates reached through proxies from the start, itself included.
    virtual std::unordered_set<KQFile::ModelID> proxyReachableAlternateIDs(
        const OrvaneCore::AlternateModel& start) const = 0;
    virtual std::shared_ptr<CompiledSymbolStore> compiledSymbolStore() const = 0;
    virtual void collectContainerTransforms(const OrvaneCore::GroupModel& group,
        const platform::AffineTransform& parent, OrvaneCore::Weight weight,
        WeightTransforms& table) const = 0;
    virtual const CanvasPresentation& presentation() const = 0;
    virtual const CanvasItemRegistry& items() const = 0;
    // The compiler of this source, reached again through weakPreviewSource().
    virtual const PreviewCompiler& previewCompile() const = 0;
    virtual std::weak_ptr<const PreviewCompileSource> weakPreviewSource() const = 0;
};

} // namespace OrvaneAppKit
