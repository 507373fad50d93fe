// The bridge through which the canvas operations (align, distribute, the booleans, combine, select
// all, delete, z-order) reach the document: the three master weights as the variants of every shape, each
// shape's outline at a weight on the canvas, the replacement of the operated shapes by one compound
// shape in one change group, and notes raised as warnings. One is made for every check and run.
#pragma once

#include "KQCanvasCore/Operations/OperationContext.h"
#include "OrvaneAppKit/EditorEngine/ModelCanvasTransforms.h"

#include <functional>
#include <memory>
#include <optional>

namespace OrvaneAppKit {

class OrvaneViewModel;

class OrvaneOperationContext final : public KQCanvasCore::OperationContext {
public:
    explicit OrvaneOperationContext(std::shared_ptr<OrvaneViewModel> viewModel);

    // What an invalid operation does instead of showing its reason: the toolkit's beep.
    std::function<void()> beep;

    // What Select All selects: the children of the editing scope, or of every layer outside one.
    KQCanvasCore::LayoutItems selectAllTargets(KQCanvasCore::BaseLayoutEngine& engine) override;
    // The items' models with everything they hold, in one change group.
    void deleteItems(const KQCanvasCore::LayoutItems& items, KQCanvasCore::BaseLayoutEngine& engine) override;
    void replaceItems(const KQCanvasCore::LayoutItems& items, const KQCanvasCore::Path& path,
        const KQCanvasCore::LayoutItemRef& like, KQCanvasCore::BaseLayoutEngine& engine) override;
    int variantCount() const override { return 3; }
    int displayedVariant() const override;
    // The shape's model geometry at the variant's weight through its containers; the displayed
    // outline for anything else.
    KQCanvasCore::Path canvasPath(const KQCanvasCore::PathRepresentable& item, int variant,
        KQCanvasCore::BaseLayoutEngine& engine) override;
    // Three paths give each weight its own geometry; any other count uses the displayed variant's
    // path, or the last one when the list is shorter.
    void replaceItems(const KQCanvasCore::LayoutItems& items, const std::vector<KQCanvasCore::Path>& variants,
        const KQCanvasCore::LayoutItemRef& like, KQCanvasCore::BaseLayoutEngine& engine) override;
    void reportOperationNote(
        const KQCanvasCore::CanvasOperation& operation, const KQCanvasCore::OperationNote& note) override;
    void reportInvalidOperation(
        const KQCanvasCore::CanvasOperation& operation, const std::string& reason) override;

private:
    const WeightTransforms& weightTransforms();
    void replace(const KQCanvasCore::LayoutItems& items, const KQCanvasCore::LayoutItemRef& like,
        const std::function<void(OrvaneCore::ShapeModel&)>& setGeometry);

    std::shared_ptr<OrvaneViewModel> m_viewModel;
    std::optional<WeightTransforms> m_weightTransforms;
};

} // namespace OrvaneAppKit
