/*
 * Reads and writes the position, size, rotation and skew of the selected items at one weight. The
 * selection is first sorted into shapes, groups and plain canvas items; a reader takes one value
 * per target and answers only when they agree, and a setter gives writeTargets one function for
 * the models and another for the canvas items. A group's frame shows the presented weight, so its
 * position and size at another weight are derived from that frame and the model. Plain canvas
 * items hold no weights: they read the same at any weight, and a write changes them whichever
 * weight is named.
 */
#include "OrvaneAppKit/Inspection/WeightGeometryValues.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/ExactItemType.h"
#include "OrvaneAppKit/CanvasItems/OrvaneGroupItem.h"
#include "OrvaneAppKit/CanvasItems/OrvaneTextItem.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/Inspection/GeometryEditing.h"
#include "OrvaneAppKit/Inspection/SelectionTargets.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Shape/ShapeModelAspectWeights.h"

#include <cmath>
#include <numbers>
#include <typeinfo>
#include <variant>

namespace OrvaneAppKit::WeightGeometryValues {

namespace {

using KQCanvasCore::LayoutItem;
using OrvaneCore::Weight;

// How one selected item takes part: a shape or text by its shape model, a group by its model
// together with its item, anything else by its canvas geometry alone.
struct ShapeTarget {
    // Not null in targets made by geometryTargets, so the readers and setters dereference it
    // without a test.
    std::shared_ptr<OrvaneCore::ShapeModel> model;
};
struct GroupTarget {
    // A group needs both pointers: the frame comes from the item, while the offset, scale and
    // transform per weight come from the model.
    std::shared_ptr<OrvaneGroupItem> item;
    std::shared_ptr<OrvaneCore::GroupModel> model;
};
struct CanvasTarget {
    std::shared_ptr<LayoutItem> item;
};
using GeometryTarget = std::variant<ShapeTarget, GroupTarget, CanvasTarget>;

// Targets keep the order of the selection. Null items are skipped, and a shape, text or group
// whose model is null is left out entirely; it does not fall back to being a canvas item.
std::vector<GeometryTarget> geometryTargets(const OrvaneViewModel& viewModel)
{
    std::vector<GeometryTarget> targets;
    for (const auto& item : SelectionTargets::selectedItems(viewModel)) {
        if (!item)
            continue;
        // The exact type is compared, so an object of a class derived from ShapeItem would be
        // treated as a canvas item. The match is also what makes the static casts below valid.
        const auto& type = exactType(*item);
        if (type == typeid(ShapeItem)) {
            if (auto model = static_cast<const ShapeItem&>(*item).model())
                targets.emplace_back(ShapeTarget {std::move(model)});
        } else if (type == typeid(OrvaneTextItem)) {
            if (auto model = static_cast<const OrvaneTextItem&>(*item).model())
                targets.emplace_back(ShapeTarget {std::move(model)});
        } else if (type == typeid(OrvaneGroupItem)) {
            auto group = std::static_pointer_cast<OrvaneGroupItem>(item);
            if (auto model = group->model())
                targets.emplace_back(GroupTarget {group, std::move(model)});
        } else {
            targets.emplace_back(CanvasTarget {item});
        }
    }
    return targets;
}

// Equality is exact and covers the whole value: points (1, 2) and (1, 3) give nothing, although x
// agrees. An empty list is tested first because front() needs an element.
template<class Value> std::optional<Value> sharedReading(const std::vector<Value>& values)
{
    if (values.empty())
        return std::nullopt;
    for (const auto& value : values) {
        if (!(value == values.front()))
            return std::nullopt;
    }
    return values.front();
}

bool finitePoint(platform::Point point)
{
    return std::isfinite(point.x) && std::isfinite(point.y);
}

// The position reported for a shape is its anchor point, not its origin. An origin of (10, 20), a
// size of 100 by 40 and fractions of 0.5 and 0.5 give (60, 40).
platform::Point shapeAnchorPoint(const OrvaneCore::ShapeModel& shape, Weight weight)
{
    const auto origin = OrvaneCore::position(shape, weight);
    const auto extent = OrvaneCore::size(shape, weight);
    const auto fractions = shape.anchorFractions();
    return {origin.x + fractions.x * extent.width, origin.y + fractions.y * extent.height};
}

// The frame already contains the presented weight's offset, so that is taken out and the wanted
// weight's put in. A frame at x 100 with offsets of 7 wanted and 3 presented gives 104; at the
// presented weight the two cancel and the frame's origin remains.
platform::Point groupPosition(const GroupTarget& group, Weight weight, Weight presented)
{
    const auto frame = group.item->frame();
    const auto at = group.model->offset(weight);
    const auto shown = group.model->offset(presented);
    return {frame.origin.x + at.x - shown.x, frame.origin.y + at.y - shown.y};
}

// The frame is divided by the presented scale and multiplied by the wanted one: a width of 200
// with scales of 1.5 wanted and 1 presented gives 300. Where the presented scale is 0 no ratio
// exists, and that dimension keeps the frame's value.
platform::Size groupSize(const GroupTarget& group, Weight weight, Weight presented)
{
    const auto frame = group.item->frame();
    const auto at = group.model->scale(weight);
    const auto shown = group.model->scale(presented);
    return {shown.width != 0 ? frame.size.width * at.width / shown.width : frame.size.width,
        shown.height != 0 ? frame.size.height * at.height / shown.height : frame.size.height};
}

// Runs the model part as one named change and the canvas part as one finished modification.
void writeTargets(OrvaneViewModel& viewModel, const char* actionName,
    const std::function<void(const GeometryTarget&)>& modelChange,
    const std::function<void(LayoutItem&)>& canvasChange)
{
    // The targets are resolved once and used for both parts, so the model change cannot alter
    // which items the canvas part handles.
    const auto targets = geometryTargets(viewModel);
    KQCanvasCore::LayoutItems canvasItems;
    bool anyModel = false;
    for (const auto& target : targets) {
        if (const auto* canvas = std::get_if<CanvasTarget>(&target))
            canvasItems.push_back(canvas->item);
        else
            anyModel = true;
    }
    // The named edit is opened only when a shape or group takes part, so a selection of plain
    // canvas items does not produce an edit with nothing in it.
    if (anyModel) {
        SelectionTargets::applyInspectorEdit(viewModel, std::string(actionName), [&] {
            for (const auto& target : targets) {
                if (!std::holds_alternative<CanvasTarget>(target))
                    modelChange(target);
            }
        });
    }
    // The frames or transforms change first, then the engine is told of the modification and last
    // that it is finished. A mixed selection runs both this part and the model part.
    if (!canvasItems.empty()) {
        for (const auto& item : canvasItems)
            canvasChange(*item);
        auto& engine = *viewModel.engine();
        engine.modified(canvasItems);
        engine.finishedModifying(canvasItems);
    }
}

} // namespace

// Shapes answer with their anchor point, groups and canvas items with a frame origin. The
// presented weight matters to groups alone, as the base their frame was laid out with.
std::optional<platform::Point> position(const OrvaneViewModel& viewModel, Weight weight)
{
    const auto presented = SelectionTargets::presentedWeight(viewModel);
    std::vector<platform::Point> values;
    for (const auto& target : geometryTargets(viewModel)) {
        if (const auto* shape = std::get_if<ShapeTarget>(&target))
            values.push_back(shapeAnchorPoint(*shape->model, weight));
        else if (const auto* group = std::get_if<GroupTarget>(&target))
            values.push_back(groupPosition(*group, weight, presented));
        else
            values.push_back(std::get<CanvasTarget>(target).item->frame().origin);
    }
    return sharedReading(values);
}

// Width and height are compared as one size, so items that share just one of them read as nothing.
std::optional<platform::Size> size(const OrvaneViewModel& viewModel, Weight weight)
{
    const auto presented = SelectionTargets::presentedWeight(viewModel);
    std::vector<platform::Size> values;
    for (const auto& target : geometryTargets(viewModel)) {
        if (const auto* shape = std::get_if<ShapeTarget>(&target))
            values.push_back(OrvaneCore::size(*shape->model, weight));
        else if (const auto* group = std::get_if<GroupTarget>(&target))
            values.push_back(groupSize(*group, weight, presented));
        else
            values.push_back(std::get<CanvasTarget>(target).item->frame().size);
    }
    return sharedReading(values);
}

std::optional<double> rotationDegrees(const OrvaneViewModel& viewModel, Weight weight)
{
    std::vector<double> values;
    for (const auto& target : geometryTargets(viewModel)) {
        double radians = 0;
        if (const auto* shape = std::get_if<ShapeTarget>(&target))
            radians = shape->model->transform(weight).rotation;
        else if (const auto* group = std::get_if<GroupTarget>(&target))
            radians = group->model->transform(weight).rotation;
        else
            radians = std::get<CanvasTarget>(target).item->rotation();
        // Model and canvas rotations are in radians and are converted before they are compared: pi
        // / 2 gives 90. The angle is not wrapped, so 3 pi gives 540.
        values.push_back(radians * 180 / std::numbers::pi);
    }
    return sharedReading(values);
}

std::optional<platform::Point> skew(const OrvaneViewModel& viewModel, Weight weight)
{
    std::vector<platform::Point> values;
    for (const auto& target : geometryTargets(viewModel)) {
        if (const auto* shape = std::get_if<ShapeTarget>(&target)) {
            const auto transform = shape->model->transform(weight);
            values.push_back({transform.shearX, transform.shearY});
        } else if (const auto* group = std::get_if<GroupTarget>(&target)) {
            const auto transform = group->model->transform(weight);
            values.push_back({transform.shearX, transform.shearY});
        } else {
            // The canvas shear is repacked as a point so that it can be compared with the shears
            // of shapes and groups; no unit is converted.
            const auto shear = std::get<CanvasTarget>(target).item->shear();
            values.push_back({shear.x, shear.y});
        }
    }
    return sharedReading(values);
}

void setPosition(OrvaneViewModel& viewModel, platform::Point position, Weight weight)
{
    // One coordinate that is NaN or infinite refuses the whole write, before any target is
    // touched.
    if (!finitePoint(position))
        return;
    const auto presented = SelectionTargets::presentedWeight(viewModel);
    writeTargets(
        viewModel, "Position",
        [&](const GeometryTarget& target) {
            if (const auto* shape = std::get_if<ShapeTarget>(&target)) {
                // The requested position is that of the anchor, while the model stores an origin,
                // so the origin moves by the difference. With an origin of x 10 and an anchor at
                // 60, asking for 80 puts the origin at 30.
                const auto anchor = shapeAnchorPoint(*shape->model, weight);
                const auto origin = OrvaneCore::position(*shape->model, weight);
                OrvaneCore::setPosition(*shape->model,
                    {origin.x + position.x - anchor.x, origin.y + position.y - anchor.y}, weight);
            } else if (const auto* group = std::get_if<GroupTarget>(&target)) {
                // The offset moves by the difference between the requested and the reported
                // position: reported 104, requested 110, offset 7 becomes 13. The frame itself is
                // not written here.
                const auto reported = groupPosition(*group, weight, presented);
                const auto offset = group->model->offset(weight);
                group->model->setOffsetOnly(
                    {offset.x + position.x - reported.x, offset.y + position.y - reported.y}, weight);
            }
        },
        [&](LayoutItem& item) {
            auto frame = item.frame();
            frame.origin = position;
            item.setFrame(frame);
        });
}

// The lower limit is exclusive, so an extent equal to the minimum is refused as well. The
// comparisons are negated so that NaN, which is not greater than anything, fails them too.
void setSize(OrvaneViewModel& viewModel, platform::Size size, Weight weight)
{
    // A zero or negative extent would collapse the shapes for good.
    if (!(size.width > GeometryEditing::minimumExtent) || !(size.height > GeometryEditing::minimumExtent)
        || !std::isfinite(size.width) || !std::isfinite(size.height))
        return;
    const auto presented = SelectionTargets::presentedWeight(viewModel);
    writeTargets(
        viewModel, "Resize",
        [&](const GeometryTarget& target) {
            if (const auto* shape = std::get_if<ShapeTarget>(&target)) {
                // Text is scaled by the ratio of the wanted to the current box instead of being
                // given a size: from 50 by 20 to 100 by 30 the factors are 2 and 1.5. A box
                // without width or height offers no ratio, so that text is left as it is.
                if (shape->model->geometry(weight).kind() == OrvaneCore::ShapeGeometry::Kind::text) {
                    const auto box = OrvaneCore::size(*shape->model, weight);
                    if (box.width > 0 && box.height > 0)
                        OrvaneCore::scaleTextOnly(
                            *shape->model, size.width / box.width, size.height / box.height, weight);
                } else {
                    OrvaneCore::setSize(*shape->model, size, weight);
                }
            } else if (const auto* group = std::get_if<GroupTarget>(&target)) {
                const auto current = groupSize(*group, weight, presented);
                // The existing scale is multiplied by the ratio of wanted to current size: a scale
                // of 1.5 at a width of 300 becomes 2 for a width of 400. The test avoids dividing
                // by 0 and leaves such a group unchanged.
                if (current.width > 0 && current.height > 0) {
                    const auto scale = group->model->scale(weight);
                    group->model->setScaleOnly({scale.width * size.width / current.width,
                                                   scale.height * size.height / current.height},
                        weight);
                }
            }
        },
        [&](LayoutItem& item) {
            // The origin is kept, so the item grows or shrinks from the origin of its frame.
            auto frame = item.frame();
            frame.size = size;
            item.setFrame(frame);
        });
}

void setRotation(OrvaneViewModel& viewModel, double degrees, Weight weight)
{
    if (!std::isfinite(degrees))
        return;
    // Callers give degrees, while models and items store radians: 90 becomes pi / 2.
    const double radians = degrees * std::numbers::pi / 180;
    writeTargets(
        viewModel, "Rotate",
        [&](const GeometryTarget& target) {
            if (const auto* shape = std::get_if<ShapeTarget>(&target)) {
                OrvaneCore::setRotation(*shape->model, radians, weight);
            } else if (const auto* group = std::get_if<GroupTarget>(&target)) {
                // The transform is read whole and written back with just the rotation replaced, so
                // the group's shear at this weight is kept.
                auto transform = group->model->transform(weight);
                transform.rotation = radians;
                group->model->setTransformOnly(transform, weight);
            }
        },
        [&](LayoutItem& item) {
            // An item that is not yet rotated gets the middle of its frame as its centre before it
            // turns: a frame at (10, 20) of 100 by 40 turns about (60, 40). An item already
            // rotated keeps the centre it has.
            if (item.rotation() == 0) {
                const auto frame = item.frame();
                item.setRotationCenter(
                    {frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height / 2});
            }
            item.setRotation(radians);
        });
}

void setSkew(OrvaneViewModel& viewModel, double x, double y, Weight weight)
{
    // Both shears are written together, so one that is not finite refuses the other as well.
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    writeTargets(
        viewModel, "Skew",
        [&](const GeometryTarget& target) {
            if (const auto* shape = std::get_if<ShapeTarget>(&target)) {
                OrvaneCore::setSkew(*shape->model, x, y, weight);
            } else if (const auto* group = std::get_if<GroupTarget>(&target)) {
                // As with the rotation, starting from the current transform keeps the parts that
                // are not being set, here the group's rotation.
                auto transform = group->model->transform(weight);
                transform.shearX = x;
                transform.shearY = y;
                group->model->setTransformOnly(transform, weight);
            }
        },
        [&](LayoutItem& item) {
            item.setShear({x, y});
        });
}

} // namespace OrvaneAppKit::WeightGeometryValues
