// The geometry pane's keys: enabled flags, position, size, anchor, rotation, shear, the size link,
// the weight note, the geometry link across weights, the variation states and the polygon and
// corner rows.
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/ExactItemType.h"
#include "OrvaneAppKit/CanvasItems/AdornmentInstanceItem.h"
#include "OrvaneAppKit/CanvasItems/ShapeItem.h"
#include "OrvaneAppKit/CanvasItems/SlashItem.h"
#include "OrvaneAppKit/CanvasItems/VariantProxyItem.h"
#include "OrvaneAppKit/Inspection/GeometryEditing.h"
#include "OrvaneAppKit/Inspection/GeometryKeys.h"
#include "OrvaneAppKit/Inspection/InspectorValueCoercion.h"
#include "OrvaneAppKit/Inspection/SelectionFacetTables.h"
#include "OrvaneAppKit/Inspection/SelectionFolding.h"
#include "OrvaneAppKit/Inspection/SelectionProxy.h"
#include "OrvaneAppKit/Inspection/SelectionTargets.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Shape/ShapeModelAspectWeights.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <typeinfo>

namespace OrvaneAppKit::SelectionFacetTables {

using KQCanvasCore::LayoutItem;
using OrvaneCore::ShapeModel;
using SelectionFolding::aggregatedBool;
using SelectionFolding::aggregatedNumber;

namespace {

// The shared list comes back behind a pointer that is read without a null check, so an empty
// selection has to arrive as an empty list, not as null.
bool anySelected(const OrvaneViewModel& viewModel)
{
    return !SelectionTargets::sharedSelectedItems(viewModel)->empty();
}

// One number per selected item, folded: the first item that differs from the first makes it a
// mixed value, and the rest are not read (each step of a drag of many items reads the place of
// every one of them otherwise).
InspectorValue perItem(const OrvaneViewModel& viewModel, double (*read)(const LayoutItem&))
{
    // Stays empty when nothing is selected, so the fold below must cope with an empty list as well
    // as with equal and differing numbers.
    std::vector<double> values;
    const auto items = SelectionTargets::sharedSelectedItems(viewModel);
    for (const auto& item : *items) {
        values.push_back(read(*item));
        // Written as a negated equality so that NaN, which equals nothing, also ends the loop.
        // With widths 40, 40, 55 and 70 the loop stops after 55: the fold sees 40, 40, 55, which
        // is enough to tell that they differ, and 70 is never read.
        if (!(values.back() == values.front()))
            break;
    }
    return aggregatedNumber(values);
}

// 1 without shapes; else 2 when every selected shape links its weights and holds each aspect
// identical at them, 1 when every one links them, 0 when some does not.
InspectorValue variationState(
    const OrvaneViewModel& viewModel, std::initializer_list<ShapeReadings::Aspect> aspects)
{
    // Needs its own answer, because a test over every shape would hold trivially for an empty
    // list.
    if (SelectionTargets::sharedSelectedShapeModels(viewModel)->empty())
        return std::int64_t {1};
    const bool allLinked = SelectionTargets::selectedShapesLinked(viewModel);
    // Stops at the first aspect that differs, so later aspects in the list are not compared. One
    // differing aspect is enough to lose state 2.
    const bool identical = std::ranges::all_of(aspects, [&](ShapeReadings::Aspect aspect) {
        return SelectionTargets::selectedShapesIdentical(viewModel, aspect);
    });
    if (!identical)
        return std::int64_t {allLinked ? 1 : 0};
    // The comparison only separates 2 from 1. With an unlinked shape in the selection the result
    // is 0 on both paths, even if its values happen to agree at every weight.
    return std::int64_t {allLinked ? 2 : 0};
}

// Serves both the visible and the enabled key of the polygon sides row. A selected polygon shape
// or the polygon tool is enough on its own, so the row can show with nothing selected.
bool polygonOptionsShown(const OrvaneViewModel& viewModel)
{
    using Kind = OrvaneCore::ShapeGeometry::Kind;
    // The kinds of the selected shape and text models, read once per refresh, tell first whether
    // there is a polygon at all; only then are its items told apart from the texts.
    const auto kinds = SelectionTargets::selectedShapeKinds(viewModel);
    if (std::ranges::find(kinds, Kind::regularPolygon) != kinds.end()) {
        const auto items = SelectionTargets::sharedSelectedItems(viewModel);
        for (const auto& item : *items) {
            // The exact type test makes the static_cast below valid. It must stay ahead of the
            // cast, since the selection can hold items of other types.
            if (!isExactly<ShapeItem>(*item))
                continue;
            // An item may have no model, so the pointer is tested before its kind is read. The
            // first regular polygon settles the answer.
            if (auto model = static_cast<const ShapeItem&>(*item).model();
                model && SelectionTargets::geometryKind(*model) == Kind::regularPolygon)
                return true;
        }
    }
    // Reached when there is no polygon kind, and also when the kind was found but no shape item
    // carries it.
    return viewModel.tools().currentTool() == ToolKind::polygon;
}

// Decides which shapes the corner radius rows read and write, as well as whether those rows show.
// A kind added here takes part in all of these at once.
bool isRoundable(OrvaneCore::ShapeGeometry::Kind kind)
{
    using Kind = OrvaneCore::ShapeGeometry::Kind;
    return kind == Kind::rectangle || kind == Kind::roundedRectangle || kind == Kind::regularPolygon;
}

// Returns the models in selection order, or an empty list when none can be rounded. The getter and
// the setter of the corner radius both go through here, so they work on the same shapes.
std::vector<std::shared_ptr<ShapeModel>> roundableShapes(const OrvaneViewModel& viewModel)
{
    const auto all = SelectionTargets::sharedSelectedShapeModels(viewModel);
    const auto kinds = SelectionTargets::selectedShapeKinds(viewModel);
    std::vector<std::shared_ptr<ShapeModel>> shapes;
    // The two lists are parallel: the kind at an index describes the model at that same index.
    // With kinds rectangle, other, regularPolygon, models 0 and 2 are kept. The loop is bounded by
    // the kinds, so the model list must be at least as long.
    for (std::size_t index = 0; index < kinds.size(); ++index) {
        if (isRoundable(kinds[index]))
            shapes.push_back((*all)[index]);
    }
    return shapes;
}

// Asks the kinds alone, which avoids copying shared pointers into a list just to learn whether it
// would be empty.
bool anyRoundable(const OrvaneViewModel& viewModel)
{
    return std::ranges::any_of(
        SelectionTargets::selectedShapeKinds(viewModel), [](auto kind) { return isRoundable(kind); });
}

// Wraps a getter with an empty setter, so anything that calls the setter must first check that
// there is one.
SelectionFacet readOnly(SelectionFacet::Getter getter)
{
    return {std::move(getter), {}, std::nullopt};
}

// Takes the writer as a plain function pointer, so only lambdas without captures fit. Everything a
// write needs has to come from the view model and the number.
SelectionFacet numberWriter(SelectionFacet::Getter getter, void (*write)(OrvaneViewModel&, double))
{
    // The pointer is captured by value because the setter lives on in the static table long after
    // this call has returned.
    return {std::move(getter),
        [write](OrvaneViewModel& viewModel, const InspectorValue& value) {
            // Text that is no plain number, and infinities and NaN, change nothing.
            if (auto number = finiteNumber(value))
                write(viewModel, *number);
        },
        std::nullopt};
}

InspectorValue geomEnabled(OrvaneViewModel& viewModel)
{
    return anySelected(viewModel);
}

} // namespace

// The table is built on the first call and shared from then on. Its functions hold no view model
// and receive one at each call, so one table serves every view model. State kept inside an entry
// would be shared between them too.
const SelectionFacetTable& geometryFacets()
{
    static const SelectionFacetTable table {
        {GeometryKeys::geomEnabled, readOnly(geomEnabled)},
        {GeometryKeys::geomSizeEnabled, readOnly(geomEnabled)},
        {GeometryKeys::geomTransformEnabled, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             const auto items = SelectionTargets::sharedSelectedItems(viewModel);
             // Without this test an empty selection would pass the loop untouched and enable the
             // controls.
             if (items->empty())
                 return false;
             for (const auto& item : *items) {
                 // One such item disables the controls for the whole selection, even when all the
                 // others are plain shapes.
                 if (isExactly<AdornmentInstanceItem>(*item) || isExactly<SlashItem>(*item)
                     || isExactly<VariantProxyItem>(*item))
                     return false;
             }
             return true;
         })},
        {GeometryKeys::geomRotationEnabled, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             const auto items = SelectionTargets::sharedSelectedItems(viewModel);
             if (items->empty())
                 return false;
             for (const auto& item : *items) {
                 // Narrower than the transform test above: adornment instances and variant proxies
                 // leave rotation enabled, and only a slash turns it off.
                 if (isExactly<SlashItem>(*item))
                     return false;
             }
             return true;
         })},
        {GeometryKeys::proxyTargetRowVisible, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             // Either step can come up empty: there may be no detach object, or one without a
             // proxy. The row shows only when both are there.
             auto detach = viewModel.detachSelection();
             return detach && detach->proxy() != nullptr;
         })},
        {GeometryKeys::geomX,
            numberWriter(
                [](OrvaneViewModel& viewModel) {
                    return perItem(viewModel, [](const LayoutItem& item) {
                        const auto frame = item.frame();
                        // The pane shows the place of the anchor, not of the frame's edge. A frame
                        // at x 100 with width 40 and an anchor fraction of 0.5 reads as 120; an
                        // item without an anchor has fraction 0 and reads as 100.
                        return frame.origin.x + GeometryEditing::anchorFractions(item).x * frame.size.width;
                    });
                },
                [](OrvaneViewModel& viewModel, double x) {
                    // Takes the same anchor-based coordinate that the getter shows, so writing
                    // back a value just read asks for no movement. Both sides must keep using the
                    // same anchor.
                    GeometryEditing::moveSelection(viewModel, x, false);
                })},
        {GeometryKeys::geomY,
            numberWriter(
                [](OrvaneViewModel& viewModel) {
                    return perItem(viewModel, [](const LayoutItem& item) {
                        const auto frame = item.frame();
                        // The same sum along the other axis: y 50, height 20 and an anchor
                        // fraction of 1 give 70.
                        return frame.origin.y + GeometryEditing::anchorFractions(item).y * frame.size.height;
                    });
                },
                [](OrvaneViewModel& viewModel, double y) {
                    GeometryEditing::moveSelection(viewModel, y, true);
                })},
        {GeometryKeys::geomAnchorEnabled, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             return GeometryEditing::hasAnchorPoints(viewModel);
         })},
        {GeometryKeys::geomAnchor,
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 // Folds only the items that have an anchor point; others in the selection do not
                 // make the value mixed.
                 return SelectionFolding::aggregatedIndex(GeometryEditing::anchorPoints(viewModel));
             },
                [](OrvaneViewModel& viewModel, const InspectorValue& value) {
                    // A value that cannot be read as an integer leaves the anchors as they are.
                    if (auto anchor = readableInteger(value))
                        GeometryEditing::setAnchorPoint(viewModel, *anchor);
                },
                std::nullopt}},
        {GeometryKeys::geomWidth,
            numberWriter(
                [](OrvaneViewModel& viewModel) {
                    return perItem(viewModel, [](const LayoutItem& item) { return item.frame().size.width; });
                },
                [](OrvaneViewModel& viewModel, double width) {
                    // Zero and negative numbers get past numberWriter, which stops only what is
                    // not finite. They are refused in setSelectionSize, by its minimum extent.
                    GeometryEditing::setSelectionSize(viewModel, width, false);
                })},
        {GeometryKeys::geomHeight,
            numberWriter(
                [](OrvaneViewModel& viewModel) {
                    return perItem(
                        viewModel, [](const LayoutItem& item) { return item.frame().size.height; });
                },
                [](OrvaneViewModel& viewModel, double height) {
                    GeometryEditing::setSelectionSize(viewModel, height, true);
                })},
        {GeometryKeys::sizeLinked,
            {[](OrvaneViewModel&) -> InspectorValue { return SelectionProxy::sizeLinked; },
                [](OrvaneViewModel&, const InspectorValue& value) {
                    // This flag is shared by the whole process rather than held per view model, so
                    // a write through one is seen by all. A value that is not a number stores
                    // false instead of being ignored.
                    SelectionProxy::sizeLinked = value.isNumber() && boolValue(value);
                },
                // A flag of the pane's own, read by no other family.
                std::nullopt, InspectorFamilySet {InspectorFamily::geometry}}},
        {GeometryKeys::geomRotation,
            numberWriter(
                [](OrvaneViewModel& viewModel) {
                    // Items hold radians and the pane shows degrees, so a rotation of pi / 2 reads
                    // as 90. The writer passes degrees on unconverted, as setSelectionRotation
                    // expects.
                    return perItem(viewModel,
                        [](const LayoutItem& item) { return item.rotation() * 180 / std::numbers::pi; });
                },
                [](OrvaneViewModel& viewModel, double degrees) {
                    GeometryEditing::setSelectionRotation(viewModel, degrees);
                })},
        {GeometryKeys::geomShearX,
            numberWriter(
                [](OrvaneViewModel& viewModel) {
                    // Shear is shown as the bare factor, with no conversion to an angle, and is
                    // written back in the same unit.
                    return perItem(viewModel, [](const LayoutItem& item) { return item.shear().x; });
                },
                [](OrvaneViewModel& viewModel, double factor) {
                    GeometryEditing::setSelectionShear(viewModel, factor, false);
                })},
        {GeometryKeys::geomShearY,
            numberWriter(
                [](OrvaneViewModel& viewModel) {
                    return perItem(viewModel, [](const LayoutItem& item) { return item.shear().y; });
                },
                [](OrvaneViewModel& viewModel, double factor) {
                    GeometryEditing::setSelectionShear(viewModel, factor, true);
                })},
        {GeometryKeys::geomPaneWeightNote, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             return GeometryEditing::weightEditingNote(viewModel).value_or("");
         })},
        {GeometryKeys::geomPaneWeightNoteRowHidden,
            readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
                // Asks the same function as the note's text, so the row is hidden exactly when
                // that text falls back to empty.
                return !GeometryEditing::weightEditingNote(viewModel).has_value();
            })},
        {GeometryKeys::linkGeometryEnabled, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             return !SelectionTargets::sharedSelectedShapeModels(viewModel)->empty();
         })},
        {GeometryKeys::linkGeometryAcrossWeights,
            {[](OrvaneViewModel& viewModel) {
                 std::vector<bool> links;
                 const auto shapes = SelectionTargets::sharedSelectedShapeModels(viewModel);
                 for (const auto& shape : *shapes)
                     links.push_back(shape->linkGeometryAcrossWeights());
                 return aggregatedBool(links);
             },
                [](OrvaneViewModel& viewModel, const InspectorValue& value) {
                    const auto shapes = SelectionTargets::selectedShapeModels(viewModel);
                    // A value that is not a number counts as a request to unlink, so it does
                    // change the shapes.
                    const bool linked = value.isNumber() && boolValue(value);
                    // The step's name depends on the direction of the change, so it is given here;
                    // the key itself carries none. All shapes change inside one edit.
                    SelectionTargets::applyInspectorEdit(
                        viewModel, std::string(linked ? "Link Weights" : "Unlink Weights"), [&] {
                            for (const auto& shape : shapes)
                                shape->setLinkGeometryAcrossWeights(linked);
                        });
                },
                std::nullopt}},
        {GeometryKeys::positionVariationState, readOnly([](OrvaneViewModel& viewModel) {
             // Both aspects must agree for state 2. Linked shapes with the same position but
             // different sizes across the weights give 1.
             return variationState(viewModel, {ShapeReadings::Aspect::position, ShapeReadings::Aspect::size});
         })},
        {GeometryKeys::rotationVariationState, readOnly([](OrvaneViewModel& viewModel) {
             return variationState(viewModel, {ShapeReadings::Aspect::rotation});
         })},
        {GeometryKeys::skewVariationState, readOnly([](OrvaneViewModel& viewModel) {
             return variationState(viewModel, {ShapeReadings::Aspect::skew});
         })},
        {GeometryKeys::cornerVariationState, readOnly([](OrvaneViewModel& viewModel) {
             return variationState(viewModel, {ShapeReadings::Aspect::cornerRadius});
         })},
        {GeometryKeys::polygonSidesVisible, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             return polygonOptionsShown(viewModel);
         })},
        {GeometryKeys::polygonSidesEnabled, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             return polygonOptionsShown(viewModel);
         })},
        {GeometryKeys::cornerRoundingVisible,
            readOnly([](OrvaneViewModel& viewModel) -> InspectorValue { return anyRoundable(viewModel); })},
        {GeometryKeys::cornerRoundingEnabled,
            readOnly([](OrvaneViewModel& viewModel) -> InspectorValue { return anyRoundable(viewModel); })},
        {GeometryKeys::cornerRadius,
            numberWriter(
                [](OrvaneViewModel& viewModel) -> InspectorValue {
                    const auto weight = SelectionTargets::presentedWeight(viewModel);
                    std::vector<double> radii;
                    for (const auto& shape : roundableShapes(viewModel)) {
                        auto radius = OrvaneCore::uniformCornerRadius(*shape, weight);
                        // A shape without one radius for its corners makes the whole value mixed,
                        // whatever the other shapes hold, so the loop can end here.
                        if (!radius)
                            return InspectorValue::multipleValues();
                        radii.push_back(*radius);
                    }
                    return aggregatedNumber(radii);
                },
                [](OrvaneViewModel& viewModel, double radius) {
                    const auto shapes = roundableShapes(viewModel);
                    // Leaves before applyInspectorEdit, so a selection with nothing to round
                    // starts no edit.
                    if (shapes.empty())
                        return;
                    const auto weight = SelectionTargets::presentedWeight(viewModel);
                    SelectionTargets::applyInspectorEdit(viewModel, std::nullopt, [&] {
                        // Negative input is raised to zero: -5 writes 0 and 8 writes 8. NaN cannot
                        // arrive here, since numberWriter drops it first.
                        for (const auto& shape : shapes)
                            OrvaneCore::setCornerRadiusGoverned(*shape, std::max(radius, 0.0), weight);
                    });
                })},
    };
    return table;
}

} // namespace OrvaneAppKit::SelectionFacetTables
