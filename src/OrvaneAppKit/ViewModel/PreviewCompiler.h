// The compiles a view model needs at once: synchronous, on the main thread, outside the
// background compile, with the canvas's container transforms and text outlines; compiler
// warnings are dropped.
#pragma once

#include "KQFile/ModelID.h"
#include "OrvaneAppKit/CanvasItems/AdornmentInstanceItem.h"
#include "OrvaneAppKit/EditorEngine/ModelCanvasTransforms.h"
#include "OrvaneAppKit/ViewModel/PreviewCompileSource.h"
#include "OrvaneCore/Compile/CompileSnapshotBuilder.h"
#include "OrvaneCore/Compile/CompiledLayer.h"

#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

namespace OrvaneAppKit {

class PreviewCompiler {
public:
    // Owned by the view model it compiles for.
    explicit PreviewCompiler(const PreviewCompileSource& viewModel)
        : m_viewModel(viewModel)
    {
    }
    PreviewCompiler(const PreviewCompiler&) = delete;
    PreviewCompiler& operator=(const PreviewCompiler&) = delete;

    struct CompileTransforms {
        std::unordered_set<KQFile::ModelID> reachable;
        OrvaneCore::CompileSnapshotBuilder::Transform transform;
    };
    struct PreviewCompile {
        std::vector<OrvaneCore::CompiledSFLayer> layers;
        std::unordered_set<KQFile::ModelID> reachable;
    };
    struct ProxyPreviewContent {
        std::vector<OrvaneCore::CompiledSFLayer> layers;
        platform::Point referenceCentre;
        std::unordered_set<KQFile::ModelID> reachable;
    };

    // The alternates reached through proxies (itself included) and the look-up over all their
    // container transforms.
    CompileTransforms compileTransforms(const OrvaneCore::AlternateModel& alternate) const;
    // Shares the compiled-symbol store's shape products when there is a store.
    PreviewCompile compiledLayers(const std::shared_ptr<OrvaneCore::AlternateModel>& alternate) const;
    // Nothing for a proxy without a target or one showing its own alternate.
    ProxyPreviewContent compiledProxyContent(const OrvaneCore::ProxyModel& proxy) const;
    // The item's definition compiled, at the presented weight, in its layer's unit paint.
    void refreshAdornmentContent(AdornmentInstanceItem& item) const;
    // A text shape's glyph outline at a weight: at the presented weight the canvas's live item
    // (so that text being edited compiles as it looks), at other weights laid out from the stored
    // text of that weight; none for shapes whose geometry there is not text.
    std::optional<platform::GraphicsPath> textOutline(
        const OrvaneCore::ShapeModel& shape, OrvaneCore::Weight weight) const;
    // textOutline() as the compiler's text outliner; holds the view model weakly.
    OrvaneCore::CompileSnapshotBuilder::TextOutline canvasTextOutline() const;
    // The identity when the shape or the weight has no entry.
    static platform::AffineTransform lookUpCompileTransform(
        const OrvaneCore::ShapeModel& shape, OrvaneCore::Weight weight, const WeightTransforms& table);

private:
    const PreviewCompileSource& m_viewModel;
};

} // namespace OrvaneAppKit
