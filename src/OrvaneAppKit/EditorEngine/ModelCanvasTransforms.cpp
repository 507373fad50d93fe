/*
 * Works out where shapes, groups, clips and images lie on the canvas, as matrices and as bounding
 * boxes. Matrices are built downwards: a walk starts at each layer with the identity and carries
 * the accumulated container matrix into groups and clips, writing one matrix per shape and weight.
 * Boxes are built upwards: a container's box joins its members' boxes, which may be containers
 * themselves. Both directions use the same two steps for a container, its offset and scale first
 * and its own turn or shear second, so outlines and boxes agree. The pin functions are the part
 * that writes to the model.
 */
#include "OrvaneAppKit/EditorEngine/ModelCanvasTransforms.h"

#include "KQFile/ModelController.h"
#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/ImageModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Values/PerWeight.h"

#include <cmath>
#include <string_view>
#include <type_traits>

namespace OrvaneAppKit::ModelCanvasTransforms {

using KQCanvasCore::ClipRole;
using KQCanvasCore::Placement;
using OrvaneCore::ClipMaskModel;
using OrvaneCore::GroupModel;
using OrvaneCore::ImageModel;
using OrvaneCore::ObjectTransform;
using OrvaneCore::ShapeModel;
using OrvaneCore::Weight;
using platform::AffineTransform;
using platform::Point;
using platform::Rect;

namespace {

// A centre with a NaN or infinite coordinate counts as not set throughout this code.
bool isFinite(Point point)
{
    return std::isfinite(point.x) && std::isfinite(point.y);
}

Point middle(const Rect& rect)
{
    return {rect.minX() + rect.width() / 2, rect.minY() + rect.height() / 2};
}

bool isEmptyArea(const Rect& rect)
{
    // A line has no area either: a mask 0 wide and 10 high counts as empty, and the clip is then
    // measured by its content.
    return rect.isNull() || rect.width() == 0 || rect.height() == 0;
}

Rect boxUnder(const Rect& rect, const AffineTransform& matrix)
{
    // Without a turn or shear the rectangle is passed on exactly as it is, with no arithmetic on
    // its edges.
    return matrix.isIdentity() ? rect : rect.applying(matrix);
}

// Whether the own matrix is more than the identity, and so needs its centre.
bool turnsOrShears(const ObjectTransform& transform)
{
    return transform.rotation != 0 || transform.shearX != 0 || transform.shearY != 0;
}

ObjectTransform storedTransform(double rotation, double shearX, double shearY, Point centre)
{
    // Dropping a centre that is not finite lets the caller's fallback step in; kept, it would
    // spread through the translations of ownMatrix and spoil the whole matrix.
    return ObjectTransform {
        rotation, shearX, shearY, isFinite(centre) ? std::optional(centre) : std::nullopt};
}

// In the shape's local coordinates at the weight.
Rect localBounds(const ShapeModel& shape, Weight weight)
{
    return shape.geometry(weight).bounds(shape.cornerStyle());
}

// The shape's own matrix at the weight from its transform there.
AffineTransform shapeOwnMatrix(const ShapeModel& shape, Weight weight, const ObjectTransform& transform)
{
    // Only a turn or shear needs the centre; the bounds that give it round every corner of the
    // outline, which a table of every shape's matrices would otherwise pay for each shape.
    if (!turnsOrShears(transform))
        return AffineTransform::identity();
    // Without a stored centre a shape turns about the middle of its own bounds at this weight, so
    // the centre can differ from weight to weight.
    return ownMatrix(transform, transform.center ? *transform.center : middle(localBounds(shape, weight)));
}

AffineTransform shapeOwnMatrix(const ShapeModel& shape, Weight weight)
{
    return shapeOwnMatrix(shape, weight, shape.transform(weight));
}

// The shape's own matrix at every weight. Regular's transform is the shape's base transform, read
// without working out the weights' values, which the others need.
OrvaneCore::PerWeight<AffineTransform> shapeOwnMatrices(const ShapeModel& shape)
{
    return OrvaneCore::PerWeight<AffineTransform>::generate([&](Weight weight) {
        return shapeOwnMatrix(
            shape, weight, weight == Weight::regular ? shape.baseTransform() : shape.transform(weight));
    });
}

AffineTransform groupOwnMatrix(const GroupModel& group, Weight weight)
{
    const ObjectTransform transform = group.transform(weight);
    // A group without a centre turns about its offset, not about the middle of its content;
    // pinRotationCentreToContent stores the middle instead.
    return ownMatrix(transform, transform.center.value_or(group.offset(weight)));
}

AffineTransform groupContentTransform(const GroupModel& group, Weight weight)
{
    // The order matters, as concatenating applies the left matrix first. With offset (20, 10),
    // scale 1 and a half turn about the origin, a child's point (4, 0) moves to (24, 10) and then
    // turns to (-24, -10). Turning first would end at (16, 10).
    return containerPlacement(group.offset(weight), group.scale(weight))
        .layoutMatrix()
        .concatenating(groupOwnMatrix(group, weight));
}

AffineTransform clipContentTransform(const ClipMaskModel& clip)
{
    return containerPlacement(clip.offset(), clip.scale()).layoutMatrix().concatenating(clipOwnMatrix(clip));
}

template<class Container> Rect childrenBounds(const Container& container, Weight weight)
{
    // Closes the recursion of the boxes: contentBounds asks memberBounds for each child, which
    // comes back here for a nested group.
    return contentBounds(container.childShapes(), container.childGroups(), container.childClips(),
        container.childImages(), weight);
}

// The link a shape names its container by, for each kind of container the walk enters.
template<class Container> constexpr std::string_view shapeLink()
{
    // A container type not named here falls through to the clip's link without a compile error, so
    // a new kind of container that links its shapes otherwise needs a branch of its own.
    if constexpr (std::is_same_v<Container, OrvaneCore::LayerModel>)
        return "parentLayer";
    else if constexpr (std::is_same_v<Container, GroupModel>)
        return "parentGroup";
    else
        return "clipMask";
}

void writeTransforms(
    WeightTransforms& table, const KQFile::ModelID& id, const OrvaneCore::PerWeight<AffineTransform>& values)
{
    // Finds or creates the shape's entry once and then fills in every weight, replacing what an
    // earlier visit left.
    auto& byWeight = table[id];
    for (Weight weight : OrvaneCore::allWeights)
        byWeight[weight] = values[weight];
}

void writeTransforms(ShapeCanvasTransforms& table, const KQFile::ModelID& id,
    const OrvaneCore::PerWeight<AffineTransform>& values)
{
    // Assigns over an existing entry, where a plain insert would keep the old matrices.
    table.insert_or_assign(id, values);
}

// Walks the containers once for all the master weights: each container's children are read
// once and each shape's entry is found once, where a walk per weight read every list three times.
// A container's shapes are visited straight from the links' index, neither copied into a list nor
// sorted: each is written once, so their order changes nothing. A shape met again is written again
// at every weight, as a walk per weight would leave it.
template<class Table> class TransformWalk {
public:
    using Parents = OrvaneCore::PerWeight<AffineTransform>;

    explicit TransformWalk(Table& table)
        : m_table(table)
    {
    }

    // The parent matrices lead from this container's content coordinates to those the walk started
    // in. They are passed down complete, so each level adds a single step.
    template<class Container> void walkContents(const Container& container, const Parents& parent)
    {
        container.template forEachInverse<ShapeModel>(
            shapeLink<Container>(), [&](const std::shared_ptr<ShapeModel>& shape) {
                const Parents own = shapeOwnMatrices(*shape);
                writeTransforms(m_table, shape->id(), Parents::generate([&](Weight weight) {
                    // The shape's own turn is about a centre in its local coordinates, so it has
                    // to come before the containers' matrices.
                    return own[weight].concatenating(parent[weight]);
                }));
            });
        for (const auto& group : container.childGroups()) {
            walkContents(*group, Parents::generate([&](Weight weight) {
                // A nested group's content passes through its own group first and then through
                // everything outside it.
                return groupContentTransform(*group, weight).concatenating(parent[weight]);
            }));
        }
        for (const auto& clip : container.childClips()) {
            // A clip's offset, scale and turn do not vary by weight, so its matrix is worked out
            // once; the parent's may vary, which is why the product is still taken per weight.
            const AffineTransform content = clipContentTransform(*clip);
            walkContents(*clip,
                Parents::generate([&](Weight weight) { return content.concatenating(parent[weight]); }));
        }
    }

    void walkDefinitions(const std::vector<std::shared_ptr<OrvaneCore::AdornmentModel>>& adornments)
    {
        for (const auto& adornment : adornments) {
            // A definition starts at the identity, so its shapes are placed in the definition's
            // own coordinates, not where an adornment stands. Two adornments with the same
            // definition therefore write the same values. An adornment without a definition is
            // skipped.
            if (const auto definition = adornment->definition())
                walkContents(*definition, Parents::repeating(AffineTransform::identity()));
        }
    }

    // Looks for adornments at every depth of group nesting. This is a descent of its own because
    // walkContents visits shapes, groups and clips but no adornments.
    void walkAdornmentsInGroups(const std::vector<std::shared_ptr<GroupModel>>& groups)
    {
        for (const auto& group : groups) {
            walkDefinitions(group->childAdornments());
            walkAdornmentsInGroups(group->childGroups());
        }
    }

    void walkAlternate(const OrvaneCore::AlternateModel& alternate)
    {
        for (const auto& layer : alternate.orderedLayers()) {
            // Layers add no matrix, so a shape directly in a layer gets its own matrix alone.
            walkContents(*layer, Parents::repeating(AffineTransform::identity()));
            walkDefinitions(layer->childAdornments());
            walkAdornmentsInGroups(layer->childGroups());
        }
    }

private:
    Table& m_table;
};

template<class Container> void pin(Container& container, const std::function<Point()>& contentCentre)
{
    // An unturned container is left alone, since its centre has no effect, and a finite centre
    // already stored is never replaced. A second call thus changes nothing once a finite centre is
    // set.
    const bool turned = container.rotation() != 0 || container.shearX() != 0 || container.shearY() != 0;
    if (!turned || isFinite(container.rotationCenter()))
        return;
    // The centre is asked for only here, because finding it measures all the members.
    container.setRotationCenter(contentCentre());
}

} // namespace

AffineTransform groupContentMatrix(const GroupModel& group, Weight weight)
{
    return groupContentTransform(group, weight);
}

AffineTransform ownMatrix(const ObjectTransform& transform, Point centre)
{
    if (!turnsOrShears(transform))
        return AffineTransform::identity();
    // Moves the centre to the origin, turns and shears there, and moves it back, so the centre
    // itself stays put. A half turn about (2, 1) takes (4, 2) to (2, 1), then (-2, -1), then (0,
    // 0).
    return AffineTransform::translation(-centre.x, -centre.y)
        .concatenating(Placement::linearPart(transform.rotation, {transform.shearX, transform.shearY}))
        .concatenating(AffineTransform::translation(centre.x, centre.y));
}

Placement containerPlacement(Point offset, platform::Size scale)
{
    // Rotation and shear are left out on purpose: ownMatrix applies them afterwards, about a
    // centre given in the coordinates that the offset and scale lead to.
    Placement placement;
    placement.translation = offset;
    placement.scale = scale;
    return placement;
}

Rect memberBounds(const ShapeModel& shape, Weight weight)
{
    // The box is in the coordinates of the shape's container; the matrices of the containers
    // around it are not included.
    return boxUnder(localBounds(shape, weight), shapeOwnMatrix(shape, weight));
}

Rect memberBounds(const GroupModel& group, Weight weight)
{
    // Boxes the already boxed frame, so a turned group around turned members can report more room
    // than its outlines fill.
    return boxUnder(groupFrame(group, weight), groupOwnMatrix(group, weight));
}

Rect memberBounds(const ClipMaskModel& clip, Weight weight)
{
    // The mask limits what shows, so its members give the clip's size; the content stands in when
    // the mask is missing or has no area.
    Rect members = clipMemberBounds(clip, ClipRole::mask, weight);
    if (isEmptyArea(members))
        members = clipMemberBounds(clip, ClipRole::content, weight);
    return boxUnder(containerPlacement(clip.offset(), clip.scale()).frame(members), clipOwnMatrix(clip));
}

Rect memberBounds(const ImageModel& image, Weight)
{
    // Images have the same frame and turn at every weight, hence the unused parameter.
    return boxUnder(image.frame(), imageOwnMatrix(image));
}

Rect contentBounds(const std::vector<std::shared_ptr<ShapeModel>>& shapes,
    const std::vector<std::shared_ptr<GroupModel>>& groups,
    const std::vector<std::shared_ptr<ClipMaskModel>>& clips,
    const std::vector<std::shared_ptr<ImageModel>>& images, Weight weight)
{
    // Starts with no rectangle instead of a zero one, which would pull the origin into the result:
    // a lone box from (10, 10) to (14, 12) would otherwise grow to start at (0, 0).
    std::optional<Rect> result;
    auto join = [&](const Rect& bounds) { result = result ? result->unionWith(bounds) : bounds; };
    for (const auto& shape : shapes)
        join(memberBounds(*shape, weight));
    for (const auto& group : groups)
        join(memberBounds(*group, weight));
    for (const auto& clip : clips)
        join(memberBounds(*clip, weight));
    for (const auto& image : images)
        join(memberBounds(*image, weight));
    // With no members the result is a zero rectangle at the origin, which callers can frame
    // without a special case.
    return result.value_or(Rect::make(0, 0, 0, 0));
}

Rect groupFrame(const GroupModel& group, Weight weight)
{
    // This is the frame before the group's own turn; memberBounds adds the turn.
    return containerPlacement(group.offset(weight), group.scale(weight)).frame(childrenBounds(group, weight));
}

Rect clipMemberBounds(const ClipMaskModel& clip, ClipRole role, Weight weight)
{
    // A clipRole of 0 marks a mask member and every other value a content member, so each member
    // falls under exactly one of the two roles.
    auto inRole = [&](const auto& member) { return (member->clipRole() == 0) == (role == ClipRole::mask); };
    // Takes the list by value, so erasing members shortens this copy alone.
    auto filtered = [&](auto members) {
        std::erase_if(members, [&](const auto& member) { return !inRole(member); });
        return members;
    };
    return contentBounds(filtered(clip.childShapes()), filtered(clip.childGroups()),
        filtered(clip.childClips()), filtered(clip.childImages()), weight);
}

Point contentFootprintCentre(const ClipMaskModel& clip)
{
    // Uses the same choice of mask before content as memberBounds, so centre and box rest on the
    // same members at the regular weight.
    Rect members = clipMemberBounds(clip, ClipRole::mask, Weight::regular);
    if (isEmptyArea(members))
        members = clipMemberBounds(clip, ClipRole::content, Weight::regular);
    return containerPlacement(clip.offset(), clip.scale()).footprintCentre(members);
}

AffineTransform clipOwnMatrix(const ClipMaskModel& clip)
{
    const ObjectTransform transform
        = storedTransform(clip.rotation(), clip.shearX(), clip.shearY(), clip.rotationCenter());
    // As with a group, the fallback centre is the offset.
    return ownMatrix(transform, transform.center.value_or(clip.offset()));
}

AffineTransform imageOwnMatrix(const ImageModel& image)
{
    const ObjectTransform transform
        = storedTransform(image.rotation(), image.shearX(), image.shearY(), image.rotationCenter());
    // An image has no offset to fall back on here and turns about the middle of its frame.
    return ownMatrix(transform, transform.center.value_or(middle(image.frame())));
}

void pinRotationCentreToContent(GroupModel& group)
{
    pin(group, [&] {
        // Measured at the regular weight alone, since one centre is stored for the group.
        return containerPlacement(group.offset(Weight::regular), group.scale(Weight::regular))
            .footprintCentre(childrenBounds(group, Weight::regular));
    });
}

void pinRotationCentreToContent(ClipMaskModel& clip)
{
    pin(clip, [&] { return contentFootprintCentre(clip); });
}

WeightTransforms weightTransforms(const OrvaneCore::AlternateModel& alternate)
{
    WeightTransforms table;
    TransformWalk<WeightTransforms>(table).walkAlternate(alternate);
    return table;
}

ShapeCanvasTransforms shapeCanvasTransforms(const OrvaneCore::AlternateModel& alternate)
{
    ShapeCanvasTransforms table;
    // Room for every shape of the document at once, where growing the table step by step
    // rehashed it over and over for a large alternate.
    if (const auto controller = alternate.modelController()) {
        // Counts the shapes of the whole document, which may be more than this alternate holds.
        // Without a controller or collection the table simply grows as it is filled, with the same
        // result.
        if (const auto shapes = controller->collection<ShapeModel>())
            table.reserve(shapes->count());
    }
    TransformWalk<ShapeCanvasTransforms>(table).walkAlternate(alternate);
    return table;
}

} // namespace OrvaneAppKit::ModelCanvasTransforms
