// The layer pane's keys over the active layer: whether there is one, its name, palette colour,
// lock, animation grouping, compositing as a unit with the composite paint, and its role.
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "OrvaneAppKit/Inspection/CompositePaintSeed.h"
#include "OrvaneAppKit/Inspection/InspectorValueCoercion.h"
#include "OrvaneAppKit/Inspection/LayerKeys.h"
#include "OrvaneAppKit/Inspection/PaintSwatches.h"
#include "OrvaneAppKit/Inspection/SelectionFacetTables.h"
#include "OrvaneAppKit/Inspection/SelectionTargets.h"
#include "OrvaneAppKit/Inspection/SwatchColours.h"
#include "OrvaneAppKit/ViewModel/InspectorEdits.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <algorithm>
#include <cmath>

namespace OrvaneAppKit::SelectionFacetTables {

namespace {

using OrvaneCore::LayerModel;
using OrvaneCore::Paint;

// Filters and sorts its own copy of the list, so the collection keeps its order. The predicate
// receives the model itself, not the pointer to it.
template<class Collection, class Matches> auto byZOrder(const Collection& collection, Matches matches)
{
    auto found = collection.all();
    std::erase_if(found, [&](const auto& each) { return !matches(*each); });
    // Stable, so items with the same z-order stay in the order the collection gave them.
    std::stable_sort(
        found.begin(), found.end(), [](const auto& a, const auto& b) { return a->zOrder() < b->zOrder(); });
    return found;
}

// Walks depth first and adds to the caller's list. A group's own shapes come before those of its
// child groups whatever the z-orders: shapes at 5 and 7 with a child group at 1 give 5, 7, then
// the child's shapes. Each level scans all shapes and groups of the document.
void appendGroupShapes(const OrvaneCore::OrvaneModelController& controller, const KQFile::ModelID& group,
    std::vector<std::shared_ptr<OrvaneCore::ShapeModel>>& shapes, int depth)
{
    // Damaged links may loop; no real document nests this deep.
    if (depth > 1000)
        return;
    // The loop keeps the temporary list alive until it ends, so its pointers can be moved out
    // instead of copied.
    for (auto& shape :
        byZOrder(*controller.shapes(), [&](const auto& each) { return each.parentGroupID() == group; }))
        shapes.push_back(std::move(shape));
    for (const auto& child :
        byZOrder(*controller.groups(), [&](const auto& each) { return each.parentGroupID() == group; }))
        appendGroupShapes(controller, child->id(), shapes, depth + 1);
}

// The fill of the layer's first shape that draws in some mode: its own shapes first, then its
// groups' shapes, each by z-order; the default paint when none draws.
Paint seedCompositePaint(const OrvaneCore::OrvaneModelController& controller, const LayerModel& layer)
{
    // Takes only what lies directly in the layer. A shape or group that also names a parent group
    // is left out here and reached through that group, so it is not collected twice.
    auto inLayer
        = [&](const auto& each) { return each.parentLayerID() == layer.id() && !each.parentGroupID(); };
    auto shapes = byZOrder(*controller.shapes(), inLayer);
    for (const auto& group : byZOrder(*controller.groups(), inLayer))
        appendGroupShapes(controller, group->id(), shapes, 0);
    for (const auto& shape : shapes) {
        // Drawing in one mode is enough, so the seed may come from a fill that shows nothing in
        // the mode now on screen.
        if (shape->fill().drawsInAnyMode())
            return shape->fill();
    }
    return Paint::defaultPaint();
}

// Makes a facet from a pair of layer members. The lambdas capture the member pointers by value, so
// the facet can outlive this call, and they look up the active layer on every read and write.
SelectionFacet layerFlag(bool (LayerModel::*getter)() const, void (LayerModel::*setter)(bool))
{
    return {[getter](OrvaneViewModel& viewModel) -> InspectorValue {
                auto layer = viewModel.activeLayer();
                if (!layer)
                    return InspectorValue::noSelection();
                return ((*layer).*getter)();
            },
        [getter, setter](OrvaneViewModel& viewModel, const InspectorValue& value) {
            auto layer = viewModel.activeLayer();
            // This reading never fails: a text, a marker or nothing counts as false and so clears
            // a flag that is set.
            const bool flag = boolValue(value);
            // A write that would change nothing returns before any edit is started.
            if (!layer || ((*layer).*getter)() == flag)
                return;
            // The lambda refers to this setter's locals, so it must not be kept beyond the call.
            SelectionTargets::applyInspectorEdit(viewModel, std::nullopt, [&] { ((*layer).*setter)(flag); });
        },
        std::nullopt};
}

// Gives the composite paint as a list of one, the form the swatch functions take. The list is
// empty both without an active layer and without a composite paint, so the getters that use it
// need no test of their own.
std::vector<Paint> compositePaints(const OrvaneViewModel& viewModel)
{
    auto layer = viewModel.activeLayer();
    if (!layer)
        return {};
    auto paint = layer->compositePaint();
    if (!paint)
        return {};
    return {*paint};
}

// The setter stays empty, so such a facet offers no way to write.
SelectionFacet readOnly(SelectionFacet::Getter getter)
{
    return {std::move(getter), {}, std::nullopt};
}

} // namespace

const SelectionFacetTable& layerFacets()
{
    // Built on the first call and kept. No entry stores a layer or a view model; each receives the
    // view model when called, so one table serves every document and follows a change of the
    // active layer.
    static const SelectionFacetTable table {
        {LayerKeys::layerEnabled, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             // Answers false rather than the no-selection marker when there is no layer, so that
             // the key always gives a Boolean.
             return viewModel.activeLayer() != nullptr;
         })},
        {LayerKeys::layerName,
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 auto layer = viewModel.activeLayer();
                 if (!layer)
                     return InspectorValue::noSelection();
                 return layer->name();
             },
                [](OrvaneViewModel& viewModel, const InspectorValue& value) {
                    auto layer = viewModel.activeLayer();
                    const auto* text = value.text();
                    // Only a text can rename: a number is ignored, not turned into text. An empty
                    // text passes and becomes the name.
                    if (!layer || !text || *text == layer->name())
                        return;
                    SelectionTargets::applyInspectorEdit(
                        viewModel, std::nullopt, [&] { layer->setName(*text); });
                },
                std::nullopt}},
        {LayerKeys::layerColour,
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 auto layer = viewModel.activeLayer();
                 if (!layer)
                     return InspectorValue::noSelection();
                 return layer->paletteColour().color();
             },
                [](OrvaneViewModel& viewModel, const InspectorValue& value) {
                    auto layer = viewModel.activeLayer();
                    const auto* colour = value.colour();
                    if (!layer || !colour)
                        return;
                    const auto rgba = OrvaneCore::RGBAColor::fromColor(*colour);
                    // Tested before the edit starts, so one infinite or NaN channel leaves all
                    // three as they were rather than storing some of them.
                    if (!std::isfinite(rgba.red) || !std::isfinite(rgba.green) || !std::isfinite(rgba.blue))
                        return;
                    // All three channels are set within one edit, so the colour changes as a
                    // single step. Only red, green and blue are written; the control's opacity is
                    // not.
                    SelectionTargets::applyInspectorEdit(viewModel, std::nullopt, [&] {
                        layer->setColourRed(rgba.red);
                        layer->setColourGreen(rgba.green);
                        layer->setColourBlue(rgba.blue);
                    });
                },
                std::nullopt}},
        {LayerKeys::layerLocked, layerFlag(&LayerModel::isLocked, &LayerModel::setLocked)},
        {LayerKeys::layerAnimateChildren,
            layerFlag(&LayerModel::animateContentsTogether, &LayerModel::setAnimateContentsTogether)},
        {LayerKeys::layerCompositesAsUnit,
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 auto layer = viewModel.activeLayer();
                 if (!layer)
                     return InspectorValue::noSelection();
                 return layer->compositesAsUnit();
             },
                [](OrvaneViewModel& viewModel, const InspectorValue& value) {
                    auto layer = viewModel.activeLayer();
                    const bool on = boolValue(value);
                    // Also protects an existing paint: turning the option on when it is on already
                    // must not replace the chosen paint with a fresh seed.
                    if (!layer || layer->compositesAsUnit() == on)
                        return;
                    // The option is switched through the paint alone. Turning it on writes a seed
                    // taken from the layer's shapes, found before the edit begins; turning it off
                    // leaves this empty, and writing the empty value removes the paint, so a later
                    // switch on seeds anew.
                    std::optional<Paint> paint;
                    if (on)
                        paint = seedCompositePaint(*viewModel.controller(), *layer);
                    SelectionTargets::applyInspectorEdit(
                        viewModel, std::nullopt, [&] { layer->setCompositePaint(paint); });
                },
                std::nullopt}},
        {LayerKeys::layerCompositeEnabled, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             auto layer = viewModel.activeLayer();
             // The layer is tested first, so without one the answer is a plain false.
             return layer && layer->compositesAsUnit();
         })},
        {LayerKeys::layerCompositeSwatches, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             InspectorValue::List swatches;
             for (auto& colour : SwatchColours::swatchColours(
                      compositePaints(viewModel), viewModel.presentation().resolvedPresentation()))
                 swatches.emplace_back(std::move(colour));
             return swatches;
         })},
        {LayerKeys::layerCompositeSelectedIndex,
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 // Read with the current render mode, the same one the setter below uses to turn
                 // an index into a code. Both sides have to use the same mode, or a chosen swatch
                 // would read back as another.
                 return PaintSwatches::swatchIndex(
                     compositePaints(viewModel), viewModel.presentation().presentation().renderMode);
             },
                [](OrvaneViewModel& viewModel, const InspectorValue& value) {
                    // Only a number counts here, not a text that spells one.
                    auto index = value.isNumber() ? readableInteger(value) : std::nullopt;
                    auto layer = viewModel.activeLayer();
                    // Without a composite paint the write is dropped, so choosing a swatch cannot
                    // switch compositing on.
                    if (!index || !layer || !layer->compositePaint())
                        return;
                    const auto mode = viewModel.presentation().presentation().renderMode;
                    // Works on a copy, so the layer sees only the finished paint, inside the edit.
                    Paint paint = *layer->compositePaint();
                    // The erase and none indexes are handled before any code lookup. They discard
                    // the current paint and do not depend on the mode, while any other index is
                    // turned into a code for the current mode and applied to the current paint.
                    if (*index == PaintSwatches::eraseIndex)
                        paint = Paint::eraseEverywhere();
                    else if (*index == PaintSwatches::noneIndex)
                        paint = Paint::noneEverywhere();
                    else
                        paint = PaintSwatches::applyingCode(
                            paint, PaintSwatches::codeForIndex(*index, mode), mode);
                    SelectionTargets::applyInspectorEdit(
                        viewModel, std::nullopt, [&] { layer->setCompositePaint(paint); });
                },
                std::nullopt}},
        {LayerKeys::layerCompositeDisclosureIndex, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             // Depends on the render mode alone: 1 in multicolour and -1 in every other mode, with
             // or without a layer.
             return std::int64_t {
                 viewModel.presentation().presentation().renderMode == OrvaneCore::RenderMode::multicolour
                     ? 1
                     : -1};
         })},
        {LayerKeys::layerCompositeSwatchTooltips, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             InspectorValue::List titles;
             const auto mode = viewModel.presentation().presentation().renderMode;
             // Monochrome has one fixed title; the other modes take theirs from the swatch table.
             if (mode == OrvaneCore::RenderMode::monochrome) {
                 titles.emplace_back("Fill");
             } else {
                 for (const char* title : PaintSwatches::tooltips(mode))
                     titles.emplace_back(title);
             }
             return titles;
         })},
        {LayerKeys::layerRoleIndex,
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 auto layer = viewModel.activeLayer();
                 // Without a layer the answer is 0, the same number as for a role whose case index
                 // is 0; only `layerEnabled` tells the two apart.
                 if (!layer)
                     return std::int64_t {0};
                 return static_cast<std::int64_t>(OrvaneCore::caseIndex(layer->role()));
             },
                [](OrvaneViewModel& viewModel, const InspectorValue& value) {
                    // Only a number counts here, not a text that spells one.
                    auto index = value.isNumber() ? readableInteger(value) : std::nullopt;
                    auto layer = viewModel.activeLayer();
                    // Accepts 0 to 3 after truncation toward zero: 2.7 counts as 2 and -0.5 as 0,
                    // while -1 and 4 are dropped. The range is tested here, before the index
                    // reaches the role setter.
                    if (!index || !layer || *index < 0 || *index >= 4)
                        return;
                    // Passes its own action name, where the other setters in this table pass none;
                    // the undo name table has no row for a layer's role.
                    SelectionTargets::applyInspectorEdit(viewModel, std::string("Layer Role"),
                        [&] { InspectorEdits::setLayerRole(*layer, *index); });
                    // Sent after the edit, so that whoever reacts to it finds the new role already
                    // in the model. No other setter in this table notifies the engine itself.
                    KQCanvasCore::LayoutContext context;
                    context.itemsModified = true;
                    viewModel.engine()->notifyChange(context);
                },
                std::nullopt}},
        {LayerKeys::layerCompositeVariationState, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             return PaintSwatches::modeVariationState(compositePaints(viewModel));
         })},
    };
    return table;
}

} // namespace OrvaneAppKit::SelectionFacetTables

namespace OrvaneAppKit {

// Gives code outside this file the same seed that the composite switch uses, since the function
// doing the work has internal linkage.
OrvaneCore::Paint compositePaintSeed(
    const OrvaneCore::OrvaneModelController& controller, const OrvaneCore::LayerModel& layer)
{
    return SelectionFacetTables::seedCompositePaint(controller, layer);
}

} // namespace OrvaneAppKit
