/*
 * Reads and edits the geometry of the selected items: the weight link state, the note on what an
 * edit will reach, anchor points, position, size, rotation and shear. Readers sort items by exact
 * type and ask the model behind each. Edits take one of two routes: model changes run inside
 * applyInspectorEdit, while changes to the items themselves end in finishItemEdit, which reports
 * them to the engine. The weight note is remembered where SelectionTargets offers a place for it,
 * and worked out afresh otherwise.
 */
#include "OrvaneAppKit/Inspection/GeometryEditing.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/ItemCapabilities.h"
#include "OrvaneAppKit/CanvasItems/AdornmentInstanceItem.h"
#include "OrvaneAppKit/CanvasItems/OrvaneClipMaskItem.h"
#include "OrvaneAppKit/CanvasItems/OrvaneGroupItem.h"
#include "OrvaneAppKit/CanvasItems/OrvaneTextItem.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/CanvasItems/SlashItem.h"
#include "OrvaneAppKit/CanvasItems/VariantProxyItem.h"
#include "OrvaneAppKit/Inspection/SelectionProxy.h"
#include "OrvaneAppKit/Inspection/SelectionTargets.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Shape/ShapeModelAspectWeights.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <typeinfo>

namespace OrvaneAppKit::GeometryEditing {

using KQCanvasCore::LayoutItem;
using KQCanvasCore::LayoutItems;

namespace {

// Compares the dynamic type itself, so an object of a derived class gives null, unlike with
// dynamic_cast. The checks in the callers therefore exclude one another and their order does not
// matter.
template<class Item> const Item* exactly(const LayoutItem& item)
{
    return typeid(item) == typeid(Item) ? static_cast<const Item*>(&item) : nullptr;
}

// The one item the note is about while a text or a path is edited in place: the text, else the
// path; null when the note is about the selection.
std::shared_ptr<LayoutItem> editedNoteTarget(const OrvaneViewModel& viewModel)
{
    const auto& engine = *viewModel.engine();
    if (auto text = std::dynamic_pointer_cast<OrvaneTextItem>(engine.textEditing().activeTextEditor()))
        return text;
    if (auto host = std::dynamic_pointer_cast<ShapeItem>(engine.selection().activeElementHost()))
        return host;
    return nullptr;
}

// Reports the change and then its end, in that order, after the items have been altered. An empty
// list reports nothing, which setSelectionSize relies on when only shapes are selected.
void finishItemEdit(OrvaneViewModel& viewModel, const LayoutItems& items)
{
    if (items.empty())
        return;
    auto& engine = *viewModel.engine();
    engine.modified(items);
    engine.finishedModifying(items);
}

} // namespace

// Three answers: true for linked, false for unlinked, and none for an item that has no say, either
// because its type is not listed here or because its model is gone. Callers must not take none for
// unlinked.
std::optional<bool> geometryLinkState(const LayoutItem& item)
{
    if (const auto* shape = exactly<ShapeItem>(item)) {
        if (auto model = shape->model())
            return model->linkGeometryAcrossWeights();
        return std::nullopt;
    }
    if (const auto* text = exactly<OrvaneTextItem>(item)) {
        if (auto model = text->model())
            return model->linkGeometryAcrossWeights();
        return std::nullopt;
    }
    if (const auto* group = exactly<OrvaneGroupItem>(item)) {
        if (auto model = group->model())
            return model->linkGeometryAcrossWeights();
        return std::nullopt;
    }
    if (const auto* adornment = exactly<AdornmentInstanceItem>(item)) {
        if (auto model = adornment->model())
            return model->linkedAcrossWeights();
        return std::nullopt;
    }
    if (const auto* slash = exactly<SlashItem>(item)) {
        if (auto model = slash->model())
            return model->linkedAcrossWeights();
        return std::nullopt;
    }
    if (const auto* proxy = exactly<VariantProxyItem>(item)) {
        if (auto model = proxy->model())
            return model->linkedAcrossWeights();
    }
    return std::nullopt;
}

namespace {

// Grows with each full computation and not with each call of weightEditingNote, so it shows
// whether a remembered note was used. One count serves all view models.
std::size_t notesWorkedOut = 0;

// These items are judged together through their shape models, so the loop over single items passes
// over them.
bool readsThroughShapeModel(const LayoutItem& item)
{
    return exactly<ShapeItem>(item) || exactly<OrvaneTextItem>(item);
}

// Differing sizes call for a ratio, and differences in anything else for a delta. Position
// differing with equal sizes gives the delta note, both differing gives "by delta and ratio", and
// no difference gives no note.
std::optional<std::string> noteOf(bool diverge, bool sizesIdentical)
{
    if (!diverge && sizesIdentical)
        return std::nullopt;
    if (diverge && sizesIdentical)
        return "Editing all weights by applying delta";
    if (diverge)
        return "Editing all weights by delta and ratio";
    return "Editing all weights by maintaining ratio";
}

// Settles the note in steps whose order matters: one unlinked item decides for the whole
// selection, then a selection without any link state gives none, and only then do differences
// between weights choose the wording.
std::optional<std::string> workOutWeightEditingNote(const OrvaneViewModel& viewModel)
{
    ++notesWorkedOut;
    const auto edited = editedNoteTarget(viewModel);
    // The edited item is wrapped in a list of its own, so the loops below serve both cases.
    const auto targets = edited ? std::make_shared<const LayoutItems>(LayoutItems {edited})
                                : SelectionTargets::sharedSelectedItems(viewModel);
    // The shape and text items' models: those of the selection are read as one group, each model
    // once for every question below; the one edited in place on its own.
    std::vector<std::shared_ptr<OrvaneCore::ShapeModel>> editedShapes;
    // An edited item whose model is gone leaves the list empty, so it counts as having no shape.
    if (edited) {
        if (const auto* shape = exactly<ShapeItem>(*edited); shape && shape->model())
            editedShapes.push_back(shape->model());
        else if (const auto* text = exactly<OrvaneTextItem>(*edited); text && text->model())
            editedShapes.push_back(text->model());
    }
    const bool anyShape
        = edited ? !editedShapes.empty() : !SelectionTargets::sharedSelectedShapeModels(viewModel)->empty();
    const auto shapesLinked = [&] {
        if (!edited)
            return SelectionTargets::selectedShapesLinked(viewModel);
        return std::ranges::all_of(
            editedShapes, [](const auto& shape) { return shape->linkGeometryAcrossWeights(); });
    };
    // For an item edited in place with no shape model, all_of over the empty list answers true, so
    // nothing counts as differing.
    const auto shapesIdentical = [&](ShapeReadings::Aspect aspect) {
        if (!edited)
            return SelectionTargets::selectedShapesIdentical(viewModel, aspect);
        return std::ranges::all_of(
            editedShapes, [aspect](const auto& shape) { return SelectionTargets::holds(*shape, aspect); });
    };

    const std::string onlyPresented = "Editing only the "
        + std::string(OrvaneCore::displayName(SelectionTargets::presentedWeight(viewModel))) + " weight";
    bool anyState = anyShape;
    // Asked before the other items, as an unlinked shape already settles the note.
    if (anyShape && !shapesLinked())
        return onlyPresented;
    for (const auto& item : *targets) {
        if (readsThroughShapeModel(*item))
            continue;
        auto state = geometryLinkState(*item);
        // An item without a link state neither forces the single-weight note nor counts as a
        // state.
        if (!state)
            continue;
        anyState = true;
        if (!*state)
            return onlyPresented;
    }
    // Reached with nothing linked or unlinked, for instance when only clip masks are selected.
    if (!anyState)
        return std::nullopt;

    // Groups report divergence through their own model; one that diverges is enough and spares the
    // shape questions below.
    bool diverge = false;
    for (const auto& item : *targets) {
        if (const auto* group = exactly<OrvaneGroupItem>(*item)) {
            if (auto model = group->model(); model && model->hasGeometryDivergence()) {
                diverge = true;
                break;
            }
        }
    }
    using Aspect = ShapeReadings::Aspect;
    // Size is left out here and passed to noteOf on its own, since it decides whether the note
    // speaks of a ratio.
    if (!diverge) {
        diverge = !shapesIdentical(Aspect::position) || !shapesIdentical(Aspect::rotation)
            || !shapesIdentical(Aspect::skew);
    }
    return noteOf(diverge, shapesIdentical(Aspect::size));
}

} // namespace

std::optional<std::string> weightEditingNote(const OrvaneViewModel& viewModel)
{
    // There are three cases: a null pointer offers no place to remember, so the note is worked out
    // on each call; an empty outer optional has not been filled yet; a filled one may hold an
    // empty inner optional, which means "worked out, no note" and is not computed again.
    auto* remembered = SelectionTargets::rememberedWeightEditingNote(viewModel);
    if (!remembered)
        return workOutWeightEditingNote(viewModel);
    if (!*remembered)
        *remembered = workOutWeightEditingNote(viewModel);
    return **remembered;
}

std::size_t weightEditingNotesWorkedOut()
{
    return notesWorkedOut;
}

platform::Point anchorFractions(const LayoutItem& item)
{
    if (const auto* shape = exactly<ShapeItem>(item)) {
        if (auto model = shape->model())
            return model->anchorFractions();
    } else if (const auto* text = exactly<OrvaneTextItem>(item)) {
        if (auto model = text->model())
            return model->anchorFractions();
    } else if (const auto* group = exactly<OrvaneGroupItem>(item)) {
        if (auto model = group->model())
            return model->anchorFractions();
    } else if (const auto* clip = exactly<OrvaneClipMaskItem>(item)) {
        if (auto model = clip->model())
            return model->anchorFractions();
    }
    // Items of other types, and those without a model, are anchored at the frame's origin.
    return {0, 0};
}

namespace {

// Both callables hold the shared pointer by value, so an accessor keeps its model alive after the
// selection changes.
template<class Model> AnchorAccessor accessorOf(std::shared_ptr<Model> model)
{
    return {[model] { return model->anchorPoint(); },
        [model](std::int64_t value) { model->setAnchorPoint(value); }};
}

// Hands the model of each selected item that has an anchor point to the body, in selection
// order, until the body answers false.
template<class Body> void forEachAnchoredModel(const OrvaneViewModel& viewModel, Body&& body)
{
    const auto items = SelectionTargets::sharedSelectedItems(viewModel);
    for (const auto& item : *items) {
        // Stays true for an item without a model or an anchor point, so such an item is passed
        // over without ending the walk.
        bool goesOn = true;
        if (const auto* shape = exactly<ShapeItem>(*item)) {
            if (auto model = shape->model())
                goesOn = body(std::move(model));
        } else if (const auto* text = exactly<OrvaneTextItem>(*item)) {
            if (auto model = text->model())
                goesOn = body(std::move(model));
        } else if (const auto* group = exactly<OrvaneGroupItem>(*item)) {
            if (auto model = group->model())
                goesOn = body(std::move(model));
        } else if (const auto* clip = exactly<OrvaneClipMaskItem>(*item)) {
            if (auto model = clip->model())
                goesOn = body(std::move(model));
        }
        if (!goesOn)
            return;
    }
}

} // namespace

std::vector<AnchorAccessor> anchorPointAccessors(const OrvaneViewModel& viewModel)
{
    std::vector<AnchorAccessor> accessors;
    forEachAnchoredModel(viewModel, [&](auto model) {
        accessors.push_back(accessorOf(std::move(model)));
        return true;
    });
    return accessors;
}

// One number per model in selection order, with repeats kept, so a caller can tell whether the
// anchors agree.
std::vector<std::int64_t> anchorPoints(const OrvaneViewModel& viewModel)
{
    std::vector<std::int64_t> anchors;
    forEachAnchoredModel(viewModel, [&](const auto& model) {
        anchors.push_back(model->anchorPoint());
        return true;
    });
    return anchors;
}

// Answering false at the first model ends the walk early.
bool hasAnchorPoints(const OrvaneViewModel& viewModel)
{
    bool found = false;
    forEachAnchoredModel(viewModel, [&](const auto&) {
        found = true;
        return false;
    });
    return found;
}

// Brings the anchor of each selected item to the coordinate separately, so the items line up there
// and do not keep their spacing. A coordinate that is not finite changes nothing.
void moveSelection(OrvaneViewModel& viewModel, double coordinate, bool vertical)
{
    const auto items = SelectionTargets::selectedItems(viewModel);
    if (items.empty() || !std::isfinite(coordinate))
        return;
    for (const auto& item : items) {
        const platform::Rect frame = item->frame();
        const platform::Point fractions = anchorFractions(*item);
        // Turns the anchor's coordinate into one for the frame's origin. For x 10, width 40,
        // fraction 0.5 and coordinate 50, the origin wanted is 30 and the distance 20.
        const double wanted = vertical ? coordinate - fractions.y * frame.size.height
                                       : coordinate - fractions.x * frame.size.width;
        const double distance = wanted - (vertical ? frame.origin.y : frame.origin.x);
        const platform::Point offset
            = vertical ? platform::Point {0, distance} : platform::Point {distance, 0};
        // Items that can move themselves get the offset; the rest get a shifted frame of the same
        // size.
        if (auto* movable = dynamic_cast<KQCanvasCore::Movable*>(item.get())) {
            movable->applyMove(offset);
        } else {
            platform::Rect moved = frame;
            moved.origin = {frame.origin.x + offset.x, frame.origin.y + offset.y};
            item->setFrame(moved);
        }
    }
    finishItemEdit(viewModel, items);
}

// Sets one side of each selected item to the extent, and scales the other side along while sizes
// are linked. Shapes are scaled through their models at the presented weight, other items through
// their frames.
void setSelectionSize(OrvaneViewModel& viewModel, double extent, bool vertical)
{
    if (!std::isfinite(extent) || extent <= minimumExtent)
        return;
    const bool linked = SelectionProxy::sizeLinked;
    const auto weight = SelectionTargets::presentedWeight(viewModel);
    const auto items = SelectionTargets::selectedItems(viewModel);

    std::vector<std::shared_ptr<OrvaneCore::ShapeModel>> shapes;
    LayoutItems others;
    for (const auto& item : items) {
        if (const auto* shape = exactly<ShapeItem>(*item)) {
            // A shape without a model joins neither list and stays as it is.
            if (auto model = shape->model())
                shapes.push_back(std::move(model));
        } else {
            others.push_back(item);
        }
    }
    if (!shapes.empty()) {
        SelectionTargets::applyInspectorEdit(viewModel, std::nullopt, [&] {
            for (const auto& shape : shapes) {
                const platform::Size size = OrvaneCore::size(*shape, weight);
                const double current = vertical ? size.height : size.width;
                // Written as a negated comparison so that NaN is skipped as well as an extent too
                // small to divide by.
                if (!(current > minimumExtent))
                    continue;
                // From width 50 to 100 the ratio is 2; the height is scaled by 2 when linked and
                // by 1 when not. The horizontal factor is passed first, so the two swap places for
                // a vertical edit.
                const double ratio = extent / current;
                const double other = linked ? ratio : 1.0;
                OrvaneCore::scaleBoundsGoverned(
                    *shape, vertical ? other : ratio, vertical ? ratio : other, weight);
            }
        });
    }
    for (const auto& item : others) {
        platform::Rect frame = item->frame();
        // Kept before the side is overwritten, because the ratio needs it. A linked 40 by 20 frame
        // set to width 80 gets height 20 * 80 / 40 = 40; with an old side of 0 there is no ratio
        // and the other side stays.
        const double old = vertical ? frame.size.height : frame.size.width;
        (vertical ? frame.size.height : frame.size.width) = extent;
        if (old > 0 && linked)
            (vertical ? frame.size.width : frame.size.height) *= extent / old;
        item->setFrame(frame);
    }
    finishItemEdit(viewModel, others);
}

// Gives all selected items the same absolute angle, turned from degrees into the radians that
// setRotation takes; nothing is added to the rotation they had.
void setSelectionRotation(OrvaneViewModel& viewModel, double degrees)
{
    const auto items = SelectionTargets::selectedItems(viewModel);
    if (items.empty() || !std::isfinite(degrees))
        return;
    const double angle = degrees * std::numbers::pi / 180;
    for (const auto& item : items) {
        // An unrotated item is set to turn about the middle of its frame: origin (10, 20) and size
        // 40 by 20 give (30, 30). An item already rotated keeps its centre, as a new one could
        // shift it on the canvas. The centre is set before the angle.
        if (item->rotation() == 0) {
            const platform::Rect frame = item->frame();
            item->setRotationCenter(
                {frame.origin.x + frame.size.width / 2, frame.origin.y + frame.size.height / 2});
        }
        item->setRotation(angle);
    }
    finishItemEdit(viewModel, items);
}

void setSelectionShear(OrvaneViewModel& viewModel, double factor, bool vertical)
{
    const auto items = SelectionTargets::selectedItems(viewModel);
    if (items.empty() || !std::isfinite(factor))
        return;
    for (const auto& item : items) {
        // Read first and written back whole, so the factor on the other axis is kept.
        auto shear = item->shear();
        (vertical ? shear.y : shear.x) = factor;
        item->setShear(shear);
    }
    finishItemEdit(viewModel, items);
}

void setAnchorPoint(OrvaneViewModel& viewModel, std::int64_t anchor)
{
    const auto accessors = anchorPointAccessors(viewModel);
    // With no anchored model there is neither an edit nor a notification.
    if (accessors.empty())
        return;
    // Anchors run from 0 to 8: -1 becomes 0 and 12 becomes 8.
    const std::int64_t clamped = std::clamp<std::int64_t>(anchor, 0, 8);
    SelectionTargets::applyInspectorEdit(viewModel, std::nullopt, [&] {
        for (const auto& accessor : accessors)
            accessor.set(clamped);
    });
    // The models were changed directly and not through finishItemEdit, so the engine is told here,
    // once for the whole selection and after the last write.
    KQCanvasCore::LayoutContext context;
    context.customReasons = {OrvaneViewModel::anchorPointReason()};
    viewModel.engine()->notifyChange(context);
}

} // namespace OrvaneAppKit::GeometryEditing
