/*
 * Turns the selection of a view model's engine into the model objects that inspector reads and
 * edits work on. Readers start from the selected items, filter them by exact class and collect the
 * models that still exist; the carrier lists add a link flag to each. They share the pointer
 * remembered, which a ReadScope sets when built and puts back when destroyed: inside a scope the
 * item walk and several derived lists are kept and reused, outside one they are made per call.
 * Edits go through applyInspectorEdit and belong outside a scope, because a change does not
 * refresh the kept lists.
 */
#include "OrvaneAppKit/Inspection/SelectionTargets.h"

#include "KQCanvasCore/Layout/ExactItemType.h"
#include "OrvaneAppKit/CanvasItems/OrvaneClipMaskItem.h"
#include "OrvaneAppKit/CanvasItems/OrvaneGroupItem.h"
#include "OrvaneAppKit/CanvasItems/OrvaneTextItem.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/CanvasItems/SlashItem.h"
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/ViewModel/CommitDiscipline.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/SlashModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <typeinfo>

namespace OrvaneAppKit::SelectionTargets {

using OrvaneCore::ClipMaskModel;
using OrvaneCore::GroupModel;
using OrvaneCore::ShapeModel;
using OrvaneCore::SlashModel;

namespace {

template<class Item, class Model>
std::vector<std::shared_ptr<Model>> modelsOfExactly(const KQCanvasCore::LayoutItems& items)
{
    std::vector<std::shared_ptr<Model>> models;
    for (const auto& item : items) {
        // The null test has to come first, since the class test dereferences the item. The exact
        // match is also what makes the static_cast below valid.
        if (!item || !isExactly<Item>(*item))
            continue;
        // An item whose model() gives null is left out, so the result may be shorter than the
        // selection but holds no null pointers.
        if (auto model = static_cast<const Item&>(*item).model())
            models.push_back(std::move(model));
    }
    return models;
}

} // namespace

using ShapeModels = std::vector<std::shared_ptr<ShapeModel>>;

// What the scope of the running refresh remembered; getters change nothing, so the selection
// cannot change while it lives.
struct Remembered {
    const OrvaneViewModel* viewModel = nullptr;
    ShapeReadings* kept = nullptr;
    // Shared with every reader, so that none copies the walk of thousands of items.
    std::shared_ptr<const KQCanvasCore::LayoutItems> selectedItems;
    // An engaged optional with an empty vector means the answer was worked out and nothing was
    // found, so an empty result is not worked out again.
    std::optional<std::vector<std::shared_ptr<ShapeModel>>> targetedShapes;
    std::optional<std::vector<std::shared_ptr<OrvaneTextItem>>> selectedTextItems;
    std::shared_ptr<const ShapeModels> selectedShapeModels;
    // The readings of selectedShapeModels, at the same indices.
    std::optional<ShapeReadings::Group> selectedShapeReadings;
    // The outer optional is empty until a reader has filled the slot; the inner one can then
    // record that there is no note.
    std::optional<std::optional<std::string>> weightEditingNote;
};

namespace {

// State of the innermost living scope, or null when there is none. It is a plain global without a
// lock, so scopes and readers must stay on one thread.
Remembered* remembered = nullptr;
std::size_t copiedWalks = 0;

// Binds the running scope to the view model being read, and returns null outside a scope. A new
// scope has a null viewModel, so its first reader binds it here. A reader for another view model
// empties it first: reading A, B, then A again walks A's selection twice.
Remembered* rememberedFor(const OrvaneViewModel& viewModel)
{
    if (!remembered)
        return nullptr;
    if (remembered->viewModel != &viewModel) {
        // The kept readings belong to the models, whichever document they lie in.
        ShapeReadings* kept = remembered->kept;
        *remembered = Remembered {};
        remembered->viewModel = &viewModel;
        remembered->kept = kept;
    }
    return remembered;
}

// One loop handles both classes so that their models stay interleaved in selection order: a shape,
// a text and a shape give three models in just that order.
ShapeModels walkSelectedShapeModels(const KQCanvasCore::LayoutItems& items)
{
    ShapeModels shapes;
    for (const auto& item : items) {
        if (!item)
            continue;
        if (isExactly<ShapeItem>(*item)) {
            if (auto model = static_cast<const ShapeItem&>(*item).model())
                shapes.push_back(std::move(model));
        } else if (isExactly<OrvaneTextItem>(*item)) {
            if (auto model = static_cast<const OrvaneTextItem&>(*item).model())
                shapes.push_back(std::move(model));
        }
    }
    return shapes;
}

// Hands the readings of the selected shape models to the body: the running scope's, made once and
// kept across scopes when the scope keeps readings; else a group of their own.
template<class Body> auto withSelectedShapeReadings(const OrvaneViewModel& viewModel, Body&& body)
{
    auto* memo = rememberedFor(viewModel);
    const auto shapes = sharedSelectedShapeModels(viewModel);
    if (!memo) {
        // This group lives only until the call returns, so the body must hand back values and not
        // pointers into the readings.
        auto group = ShapeReadings::unkeptGroup(*shapes);
        return body(group);
    }
    // The group is built from the same list that the scope keeps in selectedShapeModels, and
    // rebinding the scope drops both together. That keeps their indices in step.
    if (!memo->selectedShapeReadings)
        memo->selectedShapeReadings.emplace(
            memo->kept ? memo->kept->group(*shapes) : ShapeReadings::unkeptGroup(*shapes));
    return body(*memo->selectedShapeReadings);
}

} // namespace

// The running scope is saved before the body replaces it. An inner scope inherits nothing: built
// without kept readings, it has none even if the outer scope does.
ReadScope::ReadScope(ShapeReadings* kept)
    : m_outer(remembered)
    , m_state(std::make_unique<Remembered>())
{
    m_state->kept = kept;
    remembered = m_state.get();
}

// Scopes must end in the reverse order of their start, as local variables do. The body runs before
// m_state is destroyed, so remembered is not left pointing at freed state.
ReadScope::~ReadScope()
{
    remembered = m_outer;
}

// The pointer leads into the scope's own state: it is good only while that scope lives, and a
// reader for another view model empties the slot behind it.
std::optional<std::optional<std::string>>* rememberedWeightEditingNote(const OrvaneViewModel& viewModel)
{
    auto* memo = rememberedFor(viewModel);
    return memo ? &memo->weightEditingNote : nullptr;
}

// The caller shares ownership, so a list it holds stays valid after the scope has ended or has
// been bound to another view model.
std::shared_ptr<const KQCanvasCore::LayoutItems> sharedSelectedItems(const OrvaneViewModel& viewModel)
{
    auto* memo = rememberedFor(viewModel);
    if (!memo)
        return std::make_shared<const KQCanvasCore::LayoutItems>(
            viewModel.engine()->selection().selectedItems());
    if (!memo->selectedItems)
        memo->selectedItems = std::make_shared<const KQCanvasCore::LayoutItems>(
            viewModel.engine()->selection().selectedItems());
    return memo->selectedItems;
}

KQCanvasCore::LayoutItems selectedItems(const OrvaneViewModel& viewModel)
{
    if (!rememberedFor(viewModel))
        return viewModel.engine()->selection().selectedItems();
    // The kept list is const and shared, so a result by value has to be a copy, which is counted.
    // Outside a scope the engine's list is returned without counting.
    ++copiedWalks;
    return *sharedSelectedItems(viewModel);
}

std::size_t walksCopied()
{
    return copiedWalks;
}

OrvaneCore::Weight presentedWeight(const OrvaneViewModel& viewModel)
{
    return viewModel.presentation().presentation().weight;
}

bool targetsDrawingAttributes(const OrvaneViewModel& viewModel)
{
    const auto& engine = *viewModel.engine();
    return sharedSelectedItems(viewModel)->empty() && !engine.selection().activeElementHost()
        && !engine.textEditing().activeTextEditor();
}

std::vector<std::shared_ptr<ShapeModel>> targetedShapes(const OrvaneViewModel& viewModel)
{
    auto* memo = rememberedFor(viewModel);
    if (memo && memo->targetedShapes)
        return *memo->targetedShapes;
    const auto& engine = *viewModel.engine();
    auto shapes = modelsOfExactly<ShapeItem, ShapeModel>(*sharedSelectedItems(viewModel));
    // The list is also empty when shape items are selected but their models are gone, so the
    // element host is tried then too.
    if (shapes.empty()) {
        if (auto host = std::dynamic_pointer_cast<ShapeItem>(engine.selection().activeElementHost())) {
            if (auto model = host->model())
                shapes.push_back(std::move(model));
        }
    }
    // Stored only after the host has been tried, so later readers in the scope get the final list.
    if (memo)
        memo->targetedShapes = shapes;
    return shapes;
}

std::vector<std::shared_ptr<ShapeModel>> targetedTextShapes(const OrvaneViewModel& viewModel)
{
    const auto& engine = *viewModel.engine();
    // A text item being edited stands alone even when its model is gone: the result is then empty
    // and does not fall back to the selected texts.
    if (auto editor = std::dynamic_pointer_cast<OrvaneTextItem>(engine.textEditing().activeTextEditor())) {
        std::vector<std::shared_ptr<ShapeModel>> edited;
        if (auto model = editor->model())
            edited.push_back(std::move(model));
        return edited;
    }
    return modelsOfExactly<OrvaneTextItem, ShapeModel>(*sharedSelectedItems(viewModel));
}

std::vector<std::shared_ptr<OrvaneTextItem>> selectedTextItems(const OrvaneViewModel& viewModel)
{
    auto* memo = rememberedFor(viewModel);
    if (memo && memo->selectedTextItems)
        return *memo->selectedTextItems;
    std::vector<std::shared_ptr<OrvaneTextItem>> items;
    const auto selected = sharedSelectedItems(viewModel);
    for (const auto& item : *selected) {
        // The text item class is final, so its exact type stands for the cast.
        if (item && isExactly<OrvaneTextItem>(*item))
            items.push_back(std::static_pointer_cast<OrvaneTextItem>(item));
    }
    if (memo)
        memo->selectedTextItems = items;
    return items;
}

// Two memos are chained here: the first call in a scope fills selectedItems and then
// selectedShapeModels, so later calls touch neither the engine nor the items.
std::shared_ptr<const ShapeModels> sharedSelectedShapeModels(const OrvaneViewModel& viewModel)
{
    auto* memo = rememberedFor(viewModel);
    if (memo && memo->selectedShapeModels)
        return memo->selectedShapeModels;
    auto shapes
        = std::make_shared<const ShapeModels>(walkSelectedShapeModels(*sharedSelectedItems(viewModel)));
    if (memo)
        memo->selectedShapeModels = shapes;
    return shapes;
}

std::vector<std::shared_ptr<ShapeModel>> selectedShapeModels(const OrvaneViewModel& viewModel)
{
    if (!rememberedFor(viewModel))
        return walkSelectedShapeModels(*sharedSelectedItems(viewModel));
    ++copiedWalks;
    return *sharedSelectedShapeModels(viewModel);
}

std::vector<OrvaneCore::ShapeGeometry::Kind> selectedShapeKinds(const OrvaneViewModel& viewModel)
{
    return withSelectedShapeReadings(viewModel, [](ShapeReadings::Group& readings) {
        std::vector<OrvaneCore::ShapeGeometry::Kind> kinds;
        kinds.reserve(readings.size());
        for (std::size_t index = 0; index < readings.size(); ++index)
            kinds.push_back(readings.kind(index));
        return kinds;
    });
}

bool selectedShapesIdentical(const OrvaneViewModel& viewModel, ShapeReadings::Aspect aspect)
{
    return withSelectedShapeReadings(
        viewModel, [aspect](ShapeReadings::Group& readings) { return readings.allIdentical(aspect); });
}

bool selectedShapesLinked(const OrvaneViewModel& viewModel)
{
    return withSelectedShapeReadings(
        viewModel, [](ShapeReadings::Group& readings) { return readings.allLinked(); });
}

std::vector<std::shared_ptr<ShapeModel>> selectedShapeModelsOfKind(
    const OrvaneViewModel& viewModel, OrvaneCore::ShapeGeometry::Kind kind)
{
    // List and readings are matched by index. Inside a scope both come from one kept list;
    // outside, the selection is walked here and again in withSelectedShapeReadings, so it must not
    // change in between.
    const auto all = sharedSelectedShapeModels(viewModel);
    return withSelectedShapeReadings(viewModel, [&](ShapeReadings::Group& readings) {
        ShapeModels shapes;
        for (std::size_t index = 0; index < all->size(); ++index) {
            if (readings.kind(index) == kind)
                shapes.push_back((*all)[index]);
        }
        return shapes;
    });
}

// Looks at remembered directly because no view model is given. Asking about a shape of another
// document therefore does not empty the scope.
OrvaneCore::ShapeGeometry::Kind geometryKind(const ShapeModel& shape)
{
    if (remembered && remembered->kept)
        return remembered->kept->kind(shape);
    return shape.geometryKind();
}

bool holds(const ShapeModel& shape, ShapeReadings::Aspect aspect)
{
    // Without kept readings the shape is tested on each call, even inside a scope.
    if (remembered && remembered->kept)
        return remembered->kept->identical(shape, aspect);
    return ShapeReadings::test(shape, aspect);
}

std::vector<std::shared_ptr<SlashModel>> selectedSlashModels(const OrvaneViewModel& viewModel)
{
    return modelsOfExactly<SlashItem, SlashModel>(*sharedSelectedItems(viewModel));
}

std::vector<std::shared_ptr<GroupModel>> selectedGroupModels(const OrvaneViewModel& viewModel)
{
    return modelsOfExactly<OrvaneGroupItem, GroupModel>(*sharedSelectedItems(viewModel));
}

std::vector<std::shared_ptr<ClipMaskModel>> selectedClipMaskModels(const OrvaneViewModel& viewModel)
{
    return modelsOfExactly<OrvaneClipMaskItem, ClipMaskModel>(*sharedSelectedItems(viewModel));
}

// Groups that are not adornments are passed over on the way up. A shape whose own flag is true, in
// a plain group inside an unlinked adornment, gives false.
bool linkedAcrossWeights(const ShapeModel& shape)
{
    for (auto group = shape.parentGroup(); group; group = group->parentGroup()) {
        if (group->isAdornment())
            return group->linkGeometryAcrossWeights();
    }
    return shape.linkGeometryAcrossWeights();
}

// Climbs one container per turn, and a group goes before a clip mask when both are set. For a
// shape in a plain group inside an overriding clip mask, the first turn checks the group and moves
// to the mask, and the second returns true.
bool hasColourOverridingAncestor(std::shared_ptr<GroupModel> group, std::shared_ptr<ClipMaskModel> clipMask)
{
    // A chain deeper than any document holds means a loop in damaged links; stop there.
    for (int depth = 0; depth < 10000; ++depth) {
        if (group) {
            if (group->overridesChildColours())
                return true;
            auto next = group->parentGroup();
            // Both parents must be read from the group before the pointer to it is replaced on the
            // next line.
            clipMask = group->clipMask();
            group = std::move(next);
        } else if (clipMask) {
            if (clipMask->overridesChildColours())
                return true;
            group = clipMask->parentGroup();
            clipMask = clipMask->clipMask();
        } else {
            return false;
        }
    }
    return false;
}

std::vector<StrokeCarrier> strokeStyleCarriers(const OrvaneViewModel& viewModel)
{
    std::vector<StrokeCarrier> carriers;
    if (targetsDrawingAttributes(viewModel)) {
        carriers.push_back({viewModel.drawingAttributes(), true, true});
    } else {
        for (auto& shape : targetedShapes(viewModel)) {
            // Read the link before the move, which leaves shape null. The loop runs over a
            // returned copy, so moving from it leaves the scope's kept list intact.
            const bool linked = linkedAcrossWeights(*shape);
            carriers.push_back({std::move(shape), linked, true});
        }
    }
    for (auto& slash : selectedSlashModels(viewModel)) {
        const bool linked = slash->linkedAcrossWeights();
        carriers.push_back({std::move(slash), linked, false});
    }
    return carriers;
}

// An empty list gives false, and the search ends at the first carrier that paints in some weight.
bool hasVisibleStroke(const std::vector<StrokeCarrier>& carriers)
{
    for (const auto& each : carriers) {
        if (!each.carrier->stroke().paint.isNoneEverywhere())
            return true;
    }
    return false;
}

namespace {

template<class Container> bool isColourOverrideTarget(const Container& container)
{
    // The container's own parents are passed, so its own override does not count as an ancestor's.
    // With an overriding group inside another overriding group, only the outer one can qualify.
    return container.overridesChildColours() && container.colourOverride().has_value()
        && !hasColourOverridingAncestor(container.parentGroup(), container.clipMask());
}

} // namespace

std::vector<KnockoutCarrier> knockoutCarriers(const OrvaneViewModel& viewModel)
{
    std::vector<KnockoutCarrier> carriers;
    for (auto& shape : targetedShapes(viewModel)) {
        const bool linked = linkedAcrossWeights(*shape);
        carriers.push_back({std::move(shape), linked});
    }
    for (auto& text : targetedTextShapes(viewModel)) {
        const bool linked = linkedAcrossWeights(*text);
        carriers.push_back({std::move(text), linked});
    }
    for (auto& slash : selectedSlashModels(viewModel)) {
        const bool linked = slash->linkedAcrossWeights();
        carriers.push_back({std::move(slash), linked});
    }
    for (auto& group : selectedGroupModels(viewModel)) {
        if (isColourOverrideTarget(*group)) {
            const bool linked = group->linkGeometryAcrossWeights();
            carriers.push_back({std::move(group), linked});
        }
    }
    for (auto& clip : selectedClipMaskModels(viewModel)) {
        // Clip masks are entered as linked outright, whereas groups bring their own flag.
        if (isColourOverrideTarget(*clip))
            carriers.push_back({std::move(clip), true});
    }
    return carriers;
}

// Unlike knockoutCarriers, this looks at each selected group and clip mask whether or not it
// overrides colours itself. Selected slashes are not consulted.
bool targetsLieUnderColourOverride(const OrvaneViewModel& viewModel)
{
    for (const auto& shape : targetedShapes(viewModel)) {
        if (hasColourOverridingAncestor(shape->parentGroup(), shape->clipMask()))
            return true;
    }
    for (const auto& text : targetedTextShapes(viewModel)) {
        if (hasColourOverridingAncestor(text->parentGroup(), text->clipMask()))
            return true;
    }
    for (const auto& group : selectedGroupModels(viewModel)) {
        if (hasColourOverridingAncestor(group->parentGroup(), group->clipMask()))
            return true;
    }
    for (const auto& clip : selectedClipMaskModels(viewModel)) {
        if (hasColourOverridingAncestor(clip->parentGroup(), clip->clipMask()))
            return true;
    }
    return false;
}

void applyInspectorEdit(OrvaneViewModel& viewModel, const std::optional<std::string>& actionName,
    const std::function<void()>& edit)
{
    const auto& controller = viewModel.controller();
    // Only an OrvaneLayoutEngine goes through CommitDiscipline. With another engine the cast gives
    // null and the edit runs as a bare change group on the controller, named afterwards if a name
    // was given.
    if (auto engine = std::dynamic_pointer_cast<OrvaneLayoutEngine>(viewModel.engine())) {
        CommitDiscipline(controller, std::move(engine), viewModel.modelDidChange())
            .applyInspectorEdit(actionName, edit);
        return;
    }
    controller->performChangeGroup(edit);
    if (actionName)
        nameUndoStep(*controller, *actionName);
}

} // namespace OrvaneAppKit::SelectionTargets
