// The accumulated transform, per master weight, from each shape's stored coordinates to the
// alternate's, collected by walking a layer, group or clip mask.
#include "OrvaneAppKit/EditorEngine/ModelCanvasTransforms.h"
#include "OrvaneAppKit/ViewModel/NestingDepth.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"

#include <cmath>

namespace OrvaneAppKit {

using OrvaneCore::Weight;
using platform::AffineTransform;

namespace {

// One container, named by the kind of link its children carry and by its id. The walk finds
// children by asking each object for its parent reference, so it needs no child lists.
struct Link {
    enum class Kind { layer, group, clipMask } kind;
    KQFile::ModelID id;

    template<typename Model> bool holds(const Model& child) const
    {
        switch (kind) {
        case Kind::layer:
            return child.parentLayerID() == id;
        case Kind::group:
            return child.parentGroupID() == id;
        case Kind::clipMask:
            return child.clipMaskID() == id;
        }
        return false;
    }
};

platform::Point centre(const platform::Rect& rect)
{
    return {rect.origin.x + rect.size.width / 2, rect.origin.y + rect.size.height / 2};
}

// The shape's own turn and shear, or identity when all three values are zero. The pivot is the
// stored centre if there is one, else the middle of the text frame, else the middle of the
// geometry's bounds at this weight.
AffineTransform shapeOwnMatrix(const OrvaneCore::ShapeModel& shape, Weight weight)
{
    const OrvaneCore::ObjectTransform own = shape.transform(weight);
    if (own.rotation == 0 && own.shearX == 0 && own.shearY == 0)
        return AffineTransform::identity();
    platform::Point pivot;
    if (own.center) {
        pivot = *own.center;
    } else if (const auto text = OrvaneTextItem::textFrame(shape, weight)) {
        pivot = centre(*text);
    } else {
        pivot = centre(shape.geometry(weight).bounds(shape.cornerStyle()));
    }
    return ModelCanvasTransforms::ownMatrix(own, pivot);
}

// Layout comes first, from offset and scale, and the container's own turn and shear follow. The
// pivot therefore lies in coordinates that already include the offset and scale.
AffineTransform containerMatrix(platform::Point offset, platform::Size scale,
    const OrvaneCore::ObjectTransform& own, const std::optional<platform::Point>& pivot)
{
    const auto placement = ModelCanvasTransforms::containerPlacement(offset, scale);
    const AffineTransform layout = placement.layoutMatrix();
    if (own.rotation == 0 && own.shearX == 0 && own.shearY == 0)
        return layout;
    const platform::Point about = pivot.value_or(placement.footprintCentre(platform::Rect::make(0, 0, 0, 0)));
    return layout.concatenating(ModelCanvasTransforms::ownMatrix(own, about));
}

// Writes one matrix per shape for this weight: the shape's own matrix, then each container's from
// the innermost outwards, then the caller's parent matrix. Other weights already in the table stay
// as they are.
void walk(const OrvaneCore::OrvaneModelController& controller, const Link& link,
    const AffineTransform& parent, Weight weight, WeightTransforms& table, int depth)
{
    // Containers at depths 0 to maxNestingDepth are walked, so links that form a ring still end.
    // Shapes nested deeper get no entry in the table.
    if (depth > maxNestingDepth)
        return;
    for (const auto& shape : controller.shapes()->all()) {
        if (link.holds(*shape))
            table[shape->id()][weight] = shapeOwnMatrix(*shape, weight).concatenating(parent);
    }
    for (const auto& group : controller.groups()->all()) {
        if (!link.holds(*group))
            continue;
        const auto own = group->transform(weight);
        const AffineTransform matrix
            = containerMatrix(group->offset(weight), group->scale(weight), own, own.center);
        walk(controller, {Link::Kind::group, group->id()}, matrix.concatenating(parent), weight, table,
            depth + 1);
    }
    for (const auto& clip : controller.clipMasks()->all()) {
        if (!link.holds(*clip))
            continue;
        // A clip mask keeps a single set of values, so its matrix is the same at each weight,
        // unlike a group's, which is read per weight.
        const OrvaneCore::ObjectTransform own {
            clip->rotation(), clip->shearX(), clip->shearY(), std::nullopt};
        const platform::Point stored = clip->rotationCenter();
        // A stored centre with a NaN or infinite coordinate counts as absent, and containerMatrix
        // then takes the footprint centre.
        const auto pivot
            = std::isfinite(stored.x) && std::isfinite(stored.y) ? std::optional(stored) : std::nullopt;
        const AffineTransform matrix = containerMatrix(clip->offset(), clip->scale(), own, pivot);
        walk(controller, {Link::Kind::clipMask, clip->id()}, matrix.concatenating(parent), weight, table,
            depth + 1);
    }
}

} // namespace

void OrvaneViewModel::collectContainerTransforms(const OrvaneCore::LayerModel& layer,
    const AffineTransform& parent, Weight weight, WeightTransforms& table) const
{
    walk(*m_controller, {Link::Kind::layer, layer.id()}, parent, weight, table, 0);
}

// The walk begins with the group's children, so the group's own matrix is left out. A caller that
// wants it must include it in the parent matrix.
void OrvaneViewModel::collectContainerTransforms(const OrvaneCore::GroupModel& group,
    const AffineTransform& parent, Weight weight, WeightTransforms& table) const
{
    walk(*m_controller, {Link::Kind::group, group.id()}, parent, weight, table, 0);
}

void OrvaneViewModel::collectContainerTransforms(const OrvaneCore::ClipMaskModel& clip,
    const AffineTransform& parent, Weight weight, WeightTransforms& table) const
{
    walk(*m_controller, {Link::Kind::clipMask, clip.id()}, parent, weight, table, 0);
}

} // namespace OrvaneAppKit
