// The colour pane's paint keys: which sections show, the swatch of the presented rendering mode
// that the shown fill and stroke paints select, whether they differ between modes, and choosing
// a swatch, erase or none for them. Groups and clip masks selected on their own show and take
// the paints of their child-colour override.
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/ExactItemType.h"
#include "OrvaneAppKit/CanvasItems/OrvaneClipMaskItem.h"
#include "OrvaneAppKit/CanvasItems/OrvaneGroupItem.h"
#include "OrvaneAppKit/CanvasItems/SlashItem.h"
#include "OrvaneAppKit/Inspection/ColourOverrideSwitch.h"
#include "OrvaneAppKit/Inspection/InspectorValueCoercion.h"
#include "OrvaneAppKit/Inspection/PaintEditing.h"
#include "OrvaneAppKit/Inspection/PaintKeys.h"
#include "OrvaneAppKit/Inspection/PaintModeNote.h"
#include "OrvaneAppKit/Inspection/PaintSwatches.h"
#include "OrvaneAppKit/Inspection/SelectionFacetTables.h"
#include "OrvaneAppKit/Inspection/SelectionFolding.h"
#include "OrvaneAppKit/Inspection/SelectionTargets.h"
#include "OrvaneAppKit/Inspection/SwatchColours.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <typeinfo>

namespace OrvaneAppKit::SelectionFacetTables {

namespace {

using OrvaneCore::Paint;
using OrvaneCore::RenderMode;

using Side = PaintEditing::Side;

// Builds a facet that has a getter alone. The empty second member stands where the writable facets
// below put their setter.
SelectionFacet readOnly(SelectionFacet::Getter getter)
{
    return {std::move(getter), {}, std::nullopt};
}

// Read afresh on each call, so the index getter, the tooltips and the index setter all follow the
// mode presented at that moment.
RenderMode presentedMode(const OrvaneViewModel& viewModel)
{
    return viewModel.presentation().presentation().renderMode;
}

// True for a selection made up of groups and clip masks alone: a group with a clip mask passes, a
// group with a rectangle does not. The type test is exact, so an item of a class derived from
// either one does not count.
bool containersOnly(const OrvaneViewModel& viewModel)
{
    const auto items = SelectionTargets::selectedItems(viewModel);
    // Without this, an empty selection would skip the loop and come out as true.
    if (items.empty())
        return false;
    for (const auto& item : items) {
        if (!isExactly<OrvaneGroupItem>(*item) && !isExactly<OrvaneClipMaskItem>(*item))
            return false;
    }
    return true;
}

// One flag for each selected container, groups before clip masks. The switch's getter folds these
// flags, and showsOverridePaints requires all of them to be set.
std::vector<bool> overrideFlags(const OrvaneViewModel& viewModel)
{
    std::vector<bool> flags;
    for (const auto& group : SelectionTargets::selectedGroupModels(viewModel))
        flags.push_back(group->overridesChildColours());
    for (const auto& clip : SelectionTargets::selectedClipMaskModels(viewModel))
        flags.push_back(clip->overridesChildColours());
    return flags;
}

// Decides whether the pane works on override paints or on the targets' own paints. Reading and
// changing both ask this function, which keeps them on the same objects. Two groups with flags
// true and false give false, and canHaveFill and canHaveStroke then answer false for that
// selection too.
bool showsOverridePaints(const OrvaneViewModel& viewModel)
{
    // This test has to come first: all_of is true for an empty list, so a selection that yields no
    // flags would otherwise count as overriding.
    if (!containersOnly(viewModel))
        return false;
    const auto flags = overrideFlags(viewModel);
    return std::all_of(flags.begin(), flags.end(), [](bool flag) { return flag; });
}

// The two geometry kinds that take no fill. paintTargets drops them one by one, while canHaveFill
// refuses the whole selection when it meets one.
bool isLineOrWave(const OrvaneCore::ShapeModel& shape)
{
    using Kind = OrvaneCore::ShapeGeometry::Kind;
    const auto kind = shape.geometryKind();
    return kind == Kind::line || kind == Kind::wave;
}

// The objects whose own paint of the side the keys show and change.
std::vector<std::shared_ptr<OrvaneCore::ShapeModel>> paintTargets(const OrvaneViewModel& viewModel, Side side)
{
    // The drawing attributes are a shape model too, so callers read and change them through the
    // same code as a selected shape.
    if (SelectionTargets::targetsDrawingAttributes(viewModel))
        return {viewModel.drawingAttributes()};
    auto shapes = SelectionTargets::targetedShapes(viewModel);
    // Text shapes join for the fill only; the stroke side works on the targeted shapes alone,
    // lines and waves included.
    if (side == Side::fill) {
        for (auto& text : SelectionTargets::targetedTextShapes(viewModel))
            shapes.push_back(std::move(text));
        // Runs after the texts are appended, so it filters both lists at once. Given a rectangle
        // and a line, the fill side keeps the rectangle and the stroke side keeps both.
        std::erase_if(shapes, [](const auto& shape) { return isLineOrWave(*shape); });
    }
    return shapes;
}

// Gives a paint in every case: the default paint stands in both when the container has no override
// and when the override leaves this side unset. Each container therefore adds exactly one entry to
// the shown paints.
template<class Container> Paint overridePaint(const Container& container, Side side)
{
    const auto colourOverride = container.colourOverride();
    if (!colourOverride)
        return Paint::defaultPaint();
    const auto& slot = side == Side::fill ? colourOverride->fill : colourOverride->stroke;
    return slot.value_or(Paint::defaultPaint());
}

// One paint for each container or target, duplicates kept; the list is empty when there is no
// target. Swatches, selected index, mode note and variation state are all derived from this list.
std::vector<Paint> shownSidePaints(const OrvaneViewModel& viewModel, Side side)
{
    std::vector<Paint> paints;
    // The same test opens changeShownPaints, so a change starts from the paints listed here. If
    // one of the two is altered, the other must follow.
    if (showsOverridePaints(viewModel)) {
        for (const auto& group : SelectionTargets::selectedGroupModels(viewModel))
            paints.push_back(overridePaint(*group, side));
        for (const auto& clip : SelectionTargets::selectedClipMaskModels(viewModel))
            paints.push_back(overridePaint(*clip, side));
        return paints;
    }
    for (const auto& shape : paintTargets(viewModel, side))
        paints.push_back(side == Side::fill ? shape->fill() : shape->stroke().paint);
    return paints;
}

// Changes one side of a container's override and keeps the other. If the override has a stroke but
// no fill, changing the fill runs the change on the default paint and leaves the stroke as it was.
template<class Container>
void changeOverridePaint(Container& container, Side side, const std::function<Paint(Paint)>& change)
{
    // value_or yields a copy, or an empty override when the container has none. Edits to it reach
    // the container only through the setColourOverride call at the end.
    auto colourOverride = container.colourOverride().value_or(OrvaneCore::ColorOverride {});
    auto& slot = side == Side::fill ? colourOverride.fill : colourOverride.stroke;
    slot = change(slot.value_or(Paint::defaultPaint()));
    container.setColourOverride(colourOverride);
}

// For containers the answer rests on their override alone. Otherwise there must be a shape or text
// to fill, and no line or wave among them: a rectangle with a line gives false, although
// paintTargets would merely leave the line out.
bool canHaveFill(const OrvaneViewModel& viewModel)
{
    if (containersOnly(viewModel))
        return showsOverridePaints(viewModel);
    if (SelectionTargets::targetsDrawingAttributes(viewModel))
        return true;
    auto shapes = SelectionTargets::targetedShapes(viewModel);
    auto texts = SelectionTargets::targetedTextShapes(viewModel);
    if (shapes.empty() && texts.empty())
        return false;
    // Loops over pointers to the two lists, so neither vector is copied.
    for (const auto* list : {&shapes, &texts}) {
        for (const auto& shape : *list) {
            if (isLineOrWave(*shape))
                return false;
        }
    }
    return true;
}

// Lines and waves are no obstacle here, unlike for the fill. Text shapes are not asked for, just
// as paintTargets leaves them out on the stroke side.
bool canHaveStroke(const OrvaneViewModel& viewModel)
{
    if (containersOnly(viewModel))
        return showsOverridePaints(viewModel);
    return SelectionTargets::targetsDrawingAttributes(viewModel)
        || !SelectionTargets::targetedShapes(viewModel).empty();
}

// When this is true, both paint sections are hidden and unsupported, and the override caption
// shows in their place.
bool underOverride(const OrvaneViewModel& viewModel)
{
    return SelectionTargets::targetsLieUnderColourOverride(viewModel);
}

// The side is captured by value because the getter stays in the static table long after this
// function has returned.
SelectionFacet swatchesFacet(Side side)
{
    return readOnly([side](OrvaneViewModel& viewModel) -> InspectorValue {
        InspectorValue::List swatches;
        for (auto& colour : SwatchColours::swatchColours(
                 shownSidePaints(viewModel, side), viewModel.presentation().resolvedPresentation()))
            swatches.emplace_back(std::move(colour));
        return swatches;
    });
}

// The getter turns the shown paints into a swatch index for the presented mode, and the setter
// turns an index back into a paint change for the same side.
SelectionFacet selectedIndexFacet(Side side)
{
    return {[side](OrvaneViewModel& viewModel) -> InspectorValue {
                return PaintSwatches::swatchIndex(shownSidePaints(viewModel, side), presentedMode(viewModel));
            },
        [side](OrvaneViewModel& viewModel, const InspectorValue& value) {
            const std::int64_t index = integerValue(value);
            // Read once, so that the index is decoded and the code applied in the same mode for
            // all the paints of one write.
            const RenderMode mode = presentedMode(viewModel);
            // The erase and none indexes are handled before codeForIndex is asked. Both ignore the
            // old paint and put a new one in its place, whereas any other index builds on the
            // existing paint through applyingCode.
            if (index == PaintSwatches::eraseIndex) {
                PaintEditing::changeShownPaints(
                    viewModel, side, [](Paint) { return Paint::eraseEverywhere(); });
            } else if (index == PaintSwatches::noneIndex) {
                PaintEditing::changeShownPaints(
                    viewModel, side, [](Paint) { return Paint::noneEverywhere(); });
            } else {
                const int code = PaintSwatches::codeForIndex(index, mode);
                // code and mode are captured by reference, so the change has to run before this
                // setter returns.
                PaintEditing::changeShownPaints(viewModel, side,
                    [&](Paint paint) { return PaintSwatches::applyingCode(paint, code, mode); });
            }
        },
        std::nullopt};
}

} // namespace

} // namespace OrvaneAppKit::SelectionFacetTables

namespace OrvaneAppKit::PaintEditing {

using namespace SelectionFacetTables;

// Takes the same branch as shownSidePaints and calls the change once for each paint, with that
// object's current paint. Differing paints therefore stay different unless the change itself makes
// them equal.
void changeShownPaints(
    OrvaneViewModel& viewModel, Side side, const std::function<OrvaneCore::Paint(OrvaneCore::Paint)>& change)
{
    if (showsOverridePaints(viewModel)) {
        // The containers are collected before the edit begins, so nothing done inside it can alter
        // which ones are changed.
        const auto groups = SelectionTargets::selectedGroupModels(viewModel);
        const auto clips = SelectionTargets::selectedClipMaskModels(viewModel);
        // A single edit spans all groups and clip masks, however many are selected.
        SelectionTargets::applyInspectorEdit(viewModel, std::nullopt, [&] {
            for (const auto& group : groups)
                changeOverridePaint(*group, side, change);
            for (const auto& clip : clips)
                changeOverridePaint(*clip, side, change);
        });
        return;
    }
    // Empty when nothing is targeted; the edit is still opened then, with a body that changes
    // nothing.
    const auto targets = paintTargets(viewModel, side);
    SelectionTargets::applyInspectorEdit(viewModel, std::nullopt, [&] {
        for (const auto& shape : targets) {
            // The fill is replaced as a whole, while for the stroke only the paint member is
            // assigned, so the rest of the stroke style stays as it is.
            if (side == Side::fill)
                shape->setFill(change(shape->fill()));
            else
                shape->modifyStroke(
                    [&](OrvaneCore::StrokeStyle& stroke) { stroke.paint = change(stroke.paint); });
        }
    });
}

// Works on its own copy of the paint and returns the result, so callers must store what comes
// back.
OrvaneCore::Paint withMulticolour(OrvaneCore::Paint paint, const OrvaneCore::MultiAssignment& assignment)
{
    // The assignment must be in place before applyingCode receives the paint, or the code would be
    // applied to the old one. The mode is fixed to multicolour, whichever mode is presented.
    paint.multicolour = assignment;
    return PaintSwatches::applyingCode(paint, -1, OrvaneCore::RenderMode::multicolour);
}

// Opens shownSidePaints, which sits in an unnamed namespace, to callers in other source files.
std::vector<OrvaneCore::Paint> shownPaints(const OrvaneViewModel& viewModel, Side side)
{
    return SelectionFacetTables::shownSidePaints(viewModel, side);
}

void changePaint(OrvaneViewModel& viewModel, const std::string& target,
    const std::function<OrvaneCore::Paint(OrvaneCore::Paint)>& change)
{
    if (target == "layer") {
        auto layer = viewModel.activeLayer();
        // With no active layer or no composite paint, the change is not called and no edit is
        // opened.
        if (!layer || !layer->compositePaint())
            return;
        // Computed before the edit opens, so the edit's body does nothing but store the finished
        // paint.
        const auto paint = change(*layer->compositePaint());
        SelectionTargets::applyInspectorEdit(
            viewModel, std::nullopt, [&] { layer->setCompositePaint(paint); });
        return;
    }
    changeShownPaints(viewModel, target == "stroke" ? Side::stroke : Side::fill, change);
}

// Nothing comes back when there is no active layer, when the layer has no composite paint, or when
// the fill or stroke side shows no paints.
std::optional<OrvaneCore::Paint> firstPaint(const OrvaneViewModel& viewModel, const std::string& target)
{
    if (target == "layer") {
        auto layer = viewModel.activeLayer();
        if (!layer)
            return std::nullopt;
        return layer->compositePaint();
    }
    // Groups come before clip masks in this list when override paints show, so with one of each
    // selected the group's paint is the first.
    const auto paints = PaintEditing::shownPaints(viewModel, target == "stroke" ? Side::stroke : Side::fill);
    // Guards the front call below, which is undefined on an empty vector.
    if (paints.empty())
        return std::nullopt;
    return paints.front();
}

// Runs withMulticolour on each paint of the target, so every paint receives the same assignment
// but starts from its own other values.
void applyMulticolour(
    OrvaneViewModel& viewModel, const OrvaneCore::MultiAssignment& assignment, const std::string& target)
{
    changePaint(
        viewModel, target, [&](OrvaneCore::Paint paint) { return withMulticolour(paint, assignment); });
}

} // namespace OrvaneAppKit::PaintEditing

namespace OrvaneAppKit::SelectionFacetTables {

const SelectionFacetTable& colourPaintFacets()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid. The entries hold no view model; each one gets it as an argument at every read
    // or write.
    static const SelectionFacetTable table {
        {PaintKeys::fillStrokeHasSelection,
            {[](OrvaneViewModel&) -> InspectorValue { return true; }, {}, InspectorValue(false)}},
        {PaintKeys::fillSupported, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             // The exact opposite of fillSectionHidden below, as strokeSupported is of
             // strokeSectionHidden. A new condition has to go into both keys of a pair.
             return canHaveFill(viewModel) && !underOverride(viewModel);
         })},
        {PaintKeys::strokeSupported, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             return canHaveStroke(viewModel) && !underOverride(viewModel);
         })},
        {PaintKeys::overrideRowHidden, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             // The row appears only for a selection of groups and clip masks, whether or not their
             // override is on.
             return !containersOnly(viewModel);
         })},
        {PaintKeys::fillSectionHidden, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             return !canHaveFill(viewModel) || underOverride(viewModel);
         })},
        {PaintKeys::strokeSectionHidden, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             return !canHaveStroke(viewModel) || underOverride(viewModel);
         })},
        {PaintKeys::strokeTitleRowHidden, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             // The title row shows whenever the stroke section does.
             if (canHaveStroke(viewModel) && !underOverride(viewModel))
                 return false;
             // With the stroke section hidden, a selected slash still keeps the title row visible;
             // without one, the row is hidden too.
             return SelectionTargets::selectedSlashModels(viewModel).empty();
         })},
        {PaintKeys::overrideCaptionHidden,
            readOnly([](OrvaneViewModel& viewModel) -> InspectorValue { return !underOverride(viewModel); })},
        {PaintKeys::swatchTooltips, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             InspectorValue::List titles;
             for (const char* title : PaintSwatches::tooltips(presentedMode(viewModel)))
                 titles.emplace_back(title);
             return titles;
         })},
        {PaintKeys::fillSwatches, swatchesFacet(Side::fill)},
        {PaintKeys::fillSelectedIndex, selectedIndexFacet(Side::fill)},
        {PaintKeys::fillDisclosureIndex, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             // Depends on the mode alone and not on the paints: 1 in multicolour and -1 in every
             // other mode. The stroke key follows the same rule.
             return std::int64_t {presentedMode(viewModel) == RenderMode::multicolour ? 1 : -1};
         })},
        {PaintKeys::strokeSwatches, swatchesFacet(Side::stroke)},
        {PaintKeys::strokeSelectedIndex, selectedIndexFacet(Side::stroke)},
        {PaintKeys::strokeDisclosureIndex, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             return std::int64_t {presentedMode(viewModel) == RenderMode::multicolour ? 1 : -1};
         })},
        {PaintKeys::fillModeNote, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             return PaintModeNote::note(
                 shownSidePaints(viewModel, Side::fill), presentedMode(viewModel), "fill");
         })},
        {PaintKeys::strokeModeNote, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             return PaintModeNote::note(
                 shownSidePaints(viewModel, Side::stroke), presentedMode(viewModel), "stroke");
         })},
        {PaintKeys::fillPaintVariationState, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             // Unlike the mode note, this takes no presented mode, only the paints themselves.
             return PaintSwatches::modeVariationState(shownSidePaints(viewModel, Side::fill));
         })},
        {PaintKeys::strokePaintVariationState, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             return PaintSwatches::modeVariationState(shownSidePaints(viewModel, Side::stroke));
         })},
        {PaintKeys::selectionIsGroup,
            readOnly([](OrvaneViewModel& viewModel) -> InspectorValue { return containersOnly(viewModel); })},
        {PaintKeys::descendantOfOverride,
            readOnly([](OrvaneViewModel& viewModel) -> InspectorValue { return underOverride(viewModel); })},
        // A container inside an overriding one takes its colours from there: it offers no switch.
        {PaintKeys::overrideChildColoursEnabled, readOnly([](OrvaneViewModel& viewModel) -> InspectorValue {
             // False for any selection that holds something other than groups and clip masks.
             if (!containersOnly(viewModel))
                 return false;
             for (const auto& group : SelectionTargets::selectedGroupModels(viewModel)) {
                 // Both the parent group and the clip mask are passed, since a container can lie
                 // in either. One container under an override is enough to disable the switch for
                 // the whole selection, even if the others lie outside.
                 if (SelectionTargets::hasColourOverridingAncestor(group->parentGroup(), group->clipMask()))
                     return false;
             }
             for (const auto& clip : SelectionTargets::selectedClipMaskModels(viewModel)) {
                 if (SelectionTargets::hasColourOverridingAncestor(clip->parentGroup(), clip->clipMask()))
                     return false;
             }
             return true;
         })},
        {PaintKeys::overrideChildColours,
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 // Folds the flags of the selected containers without testing containersOnly
                 // first, unlike showsOverridePaints.
                 return SelectionFolding::aggregatedBool(overrideFlags(viewModel));
             },
                [](OrvaneViewModel& viewModel, const InspectorValue& value) {
                    const bool on = boolValue(value);
                    const auto groups = SelectionTargets::selectedGroupModels(viewModel);
                    const auto clips = SelectionTargets::selectedClipMaskModels(viewModel);
                    // Read before the edit, so every container is switched with the same mode.
                    const auto mode = viewModel.presentation().presentation().renderMode;
                    // Every selected container gets the same state within one edit, including
                    // those that already have it.
                    SelectionTargets::applyInspectorEdit(viewModel, std::nullopt, [&] {
                        for (const auto& group : groups)
                            ColourOverrideSwitch::setOverridesChildColours(on, group, mode);
                        for (const auto& clip : clips)
                            ColourOverrideSwitch::setOverridesChildColours(on, clip, mode);
                    });
                },
                std::nullopt}},
    };
    return table;
}

} // namespace OrvaneAppKit::SelectionFacetTables
