/*
 * Exposes a variant's guides and a shape's dash segments to scripts through facades that hold an
 * identity rather than a copy of the data. A guide facade keeps a variant ID and a guide UUID, a
 * segment facade a shape ID and a zero-based position, and each read or write finds the model
 * again through the registry. Setters check the value first, then open a scripting edit, change a
 * copy of the value and store it back. The registry caches the facades, so repeated lookups can
 * share one object. The two add functions at the end hook listing, deletion and creation into the
 * container classes.
 */
#include "OrvaneAppKit/Scripting/ORVGuideDashScripting.h"

#include "KQFileScripting/ModelFacade.h"
#include "KQFileScripting/ScriptClass.h"
#include "KQFileScripting/ScriptKernel.h"
#include "KQFileScripting/ScriptObjectSpecifier.h"
#include "KQFileScripting/ScriptingEdit.h"
#include "OrvaneAppKit/Scripting/ORVAlternateCanvas.h"
#include "OrvaneAppKit/Scripting/ORVFacade.h"
#include "OrvaneAppKit/Scripting/ORVScriptingRegistry.h"
#include "OrvaneAppKit/Scripting/ScriptingClassBinding.h"
#include "OrvaneAppKit/Scripting/ScriptingEnums.h"
#include "OrvaneAppKit/Scripting/ScriptingValues.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/GuideLine.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "OrvaneCore/Values/DashPattern.h"

#include <algorithm>
#include <cmath>

namespace OrvaneAppKit {

using KQFileScripting::ModelFacade;
using KQFileScripting::ScriptClass;
using KQFileScripting::ScriptElement;
using KQFileScripting::ScriptObject;
using KQFileScripting::ScriptRecord;
using KQFileScripting::ScriptValue;
using KQFileScripting::scriptValueErrorNumber;
using OrvaneCore::GuideLine;
using OrvaneCore::Weighted;

namespace {

// Reported for numbers outside the accepted range, while scriptValueErrorNumber marks values that
// cannot be read at all. Dash length uses this one for both cases.
constexpr int guideDashRangeErrorNumber = 1016;

std::shared_ptr<OrvaneCore::AlternateModel> guideDashAlternate(
    ORVScriptingRegistry& registry, const KQFile::ModelID& variantID)
{
    // The document is tested before the controller is asked for, and a null at any step makes the
    // result null, so callers need a single check.
    auto controller = registry.document() ? registry.controller() : nullptr;
    auto variant = controller ? controller->variants()->objectWithID(variantID) : nullptr;
    return variant ? variant->primaryAlternate() : nullptr;
}

std::shared_ptr<OrvaneCore::ShapeModel> guideDashShape(
    ORVScriptingRegistry& registry, const KQFile::ModelID& shapeID)
{
    auto controller = registry.document() ? registry.controller() : nullptr;
    return controller ? controller->shapes()->objectWithID(shapeID) : nullptr;
}

// Applies the record's keys one by one, each through its own setter and edit.
void guideDashApply(ScriptObject& object, const ScriptRecord& properties)
{
    // Order can matter, because the keys affect each other. On a new guide at 35, ultralight 10
    // followed by linked true ends linked at 35, while linked true followed by ultralight 10 ends
    // unlinked with ultralight at 10.
    for (const auto& [key, value] : properties)
        KQFileScripting::setScriptProperty(object, key, value);
}

std::shared_ptr<ORVGuide> registryGuide(
    ORVScriptingRegistry& registry, const KQFile::ModelID& variantID, const platform::UUID& guideID)
{
    // The key is the guide's UUID alone. The variant ID is used just when a facade is made, so a
    // cached facade keeps the one it was built with.
    auto& cache = registry.valueFacades();
    if (auto found = cache.find(guideID); found != cache.end()) {
        // The cache holds a more general type, so an entry of another class under this key fails
        // the cast, falls through and is replaced below.
        if (auto guide = std::dynamic_pointer_cast<ORVGuide>(found->second))
            return guide;
    }
    auto made = std::make_shared<ORVGuide>(variantID, guideID, registry);
    cache[guideID] = made;
    return made;
}

std::shared_ptr<ORVDashSegment> registryDashSegment(
    ORVScriptingRegistry& registry, const KQFile::ModelID& shapeID, std::int64_t index)
{
    auto& cache = registry.dashFacades();
    // Segments carry no ID of their own, so the key joins the shape's UUID and the position: the
    // third segment ends in "#2". A facade therefore stands for a place in the pattern, and after
    // the first segment is deleted, "#0" reads what used to be the second.
    const std::string key = shapeID.uuid.uuidString() + "#" + std::to_string(index);
    if (auto found = cache.find(key); found != cache.end()) {
        if (auto segment = std::dynamic_pointer_cast<ORVDashSegment>(found->second))
            return segment;
    }
    auto made = std::make_shared<ORVDashSegment>(shapeID, index, registry);
    cache[key] = made;
    return made;
}

} // namespace

ORVGuide::ORVGuide(KQFile::ModelID variantID, platform::UUID guideID, ORVScriptingRegistry& scripting)
    : m_variantID(std::move(variantID))
    , m_guideID(guideID)
    , m_scripting(scripting)
{
}

const ScriptClass& ORVGuide::classTable()
{
    static const ScriptClass table = [] {
        ScriptClass made("ORVGuide", &ScriptClass::root());
        // The position in this array is the key number that guideValue and setGuideValue switch
        // on, so a change of order here must be made in both of them too.
        const char* keys[] = {"scriptingOrientation", "scriptingPosition", "scriptingPositionUltralight",
            "scriptingPositionBlack", "scriptingWeightsLinked"};
        for (int key = 0; key < 5; ++key)
            made.add(ScriptingBinding::keyed<ORVGuide, int>(
                keys[key], key, &ORVGuide::guideValue, &ORVGuide::setGuideValue));
        // The empty last member leaves the property without a setter, so scripts can read the ID
        // but not change it.
        made.add(KQFileScripting::ScriptProperty {
            "uniqueID", [](ScriptObject& object) { return ScriptValue(object.uniqueID()); }, {}});
        return made;
    }();
    return table;
}

std::shared_ptr<const KQFileScripting::ScriptObjectSpecifier> ORVGuide::objectSpecifier() const
{
    auto controller = m_scripting.document() ? m_scripting.controller() : nullptr;
    auto variant = controller ? controller->variants()->objectWithID(m_variantID) : nullptr;
    auto facade = variant ? m_scripting.facade(variant) : nullptr;
    if (!facade || !facade->scriptClass().isKindOf("ORVVariant"))
        return nullptr;
    // Nests the guide, by unique ID, inside the variant's own specifier. The element name must
    // match the one registered in addGuideElements, or the reference could not be resolved again.
    return std::make_shared<KQFileScripting::UniqueIDSpecifier>(
        std::make_shared<KQFileScripting::ScriptClassDescription>("ORVVariant"), facade->objectSpecifier(),
        "scriptingGuides", uniqueID());
}

// A facade can outlive its guide, since the cache and scripts may still hold it after a deletion.
// This looks for the ID in the variant's current list.
bool ORVGuide::resolves() const
{
    auto alternate = guideDashAlternate(m_scripting, m_variantID);
    if (!alternate)
        return false;
    const auto guides = alternate->customGuides();
    return std::any_of(
        guides.begin(), guides.end(), [&](const GuideLine& line) { return line.id == m_guideID; });
}

ScriptValue ORVGuide::guideValue(int key) const
{
    auto alternate = guideDashAlternate(m_scripting, m_variantID);
    // The matching line is copied out, so nothing points into the list once the loop has ended.
    std::optional<GuideLine> guide;
    if (alternate) {
        for (const auto& line : alternate->customGuides()) {
            if (line.id == m_guideID) {
                guide = line;
                break;
            }
        }
    }
    // For a missing guide the linked key reads as true and the other keys as an empty value. No
    // error is reported on this path.
    if (!guide)
        return key == 4 ? ScriptValue(true) : ScriptValue {};
    switch (key) {
    case 0:
        return ScriptValue::code(ScriptingEnums::guideOrientation().code(
            guide->axis == GuideLine::Axis::horizontal ? ScriptingEnums::GuideOrientation::horizontal
                                                       : ScriptingEnums::GuideOrientation::vertical));
    case 1:
        return guide->positions.regular;
    case 2:
        return guide->positions.ultralight;
    case 3:
        return guide->positions.black;
    default:
        return guide->weightsLinked;
    }
}

// The value is converted and checked before the model is touched, so a rejected orientation or
// position opens no edit. Axis and number are filled just for the keys that need them, and the
// switch below relies on that when it dereferences them.
void ORVGuide::setGuideValue(int key, const ScriptValue& value)
{
    std::optional<GuideLine::Axis> axis;
    std::optional<double> number;
    if (key == 0) {
        const auto code = value.code32();
        const auto orientation = code ? ScriptingEnums::guideOrientation().value(*code) : std::nullopt;
        if (!orientation) {
            ModelFacade::reportScriptError(
                scriptValueErrorNumber, "Guide orientation must be horizontal or vertical.");
            return;
        }
        axis = *orientation == ScriptingEnums::GuideOrientation::horizontal ? GuideLine::Axis::horizontal
                                                                            : GuideLine::Axis::vertical;
    } else if (key < 4) {
        // A position that is not finite would reach the model and break exporting and saving.
        number = ScriptingValues::finiteNumber(value);
        if (!number) {
            ModelFacade::reportScriptError(scriptValueErrorNumber, "Position must be a number.");
            return;
        }
    }
    // Matters for key 4 alone, where a value that yields no flag counts as false.
    const bool linked = value.flag().value_or(false);
    auto alternate = guideDashAlternate(m_scripting, m_variantID);
    auto controller = m_scripting.controller();
    if (!alternate || !controller) {
        ModelFacade::reportNoSuchObject(std::string("that guide"));
        return;
    }
    KQFileScripting::ScriptingEdit::perform(*controller, std::string("Script Edit"), [&] {
        // Works on a copy of the list, searched again inside the edit. Returning before
        // setCustomGuides leaves the model's guides as they were.
        auto guides = alternate->customGuides();
        auto found = std::find_if(
            guides.begin(), guides.end(), [&](const GuideLine& line) { return line.id == m_guideID; });
        if (found == guides.end()) {
            ModelFacade::reportNoSuchObject(std::string("that guide"));
            return;
        }
        auto& positions = found->positions;
        switch (key) {
        case 0:
            found->axis = *axis;
            break;
        case 1:
            // A linked or uniform guide moves at all weights together, otherwise the two ends stay
            // put. With 10, 20 and 30 unlinked, setting 25 gives 10, 25 and 30; if linked, it
            // gives a uniform 25.
            if (found->weightsLinked || !positions.isVariable())
                positions = Weighted<double>(*number);
            else
                positions = Weighted<double>(true, positions.ultralight, *number, positions.black);
            break;
        case 2:
        case 3: {
            const auto weight = key == 2 ? OrvaneCore::Weight::ultralight : OrvaneCore::Weight::black;
            // Giving one end a different position breaks the link; writing the value it already
            // has does not. A guide linked at 35 stays linked when ultralight is set to 35 and is
            // unlinked by 40.
            if (found->weightsLinked && *number != positions.value(weight))
                found->weightsLinked = false;
            // The value is rebuilt as a variable one first, because a uniform value has no
            // separate ends to change. The other two weights are carried over.
            auto changed = Weighted<double>(true, positions.ultralight, positions.regular, positions.black);
            changed.storedValue(weight) = *number;
            positions = changed;
            break;
        }
        default:
            // Linking collapses the positions to the regular one, so 10, 20 and 30 become 20.
            // Unlinking changes just the flag: a uniform guide still moves as a whole through the
            // regular position until one of its ends is set.
            found->weightsLinked = linked;
            if (linked)
                positions = Weighted<double>(positions.regular);
            break;
        }
        alternate->setCustomGuides(guides);
    });
}

ORVDashSegment::ORVDashSegment(KQFile::ModelID shapeID, std::int64_t index, ORVScriptingRegistry& scripting)
    : m_shapeID(std::move(shapeID))
    , m_index(index)
    , m_scripting(scripting)
{
}

const ScriptClass& ORVDashSegment::classTable()
{
    static const ScriptClass table = [] {
        ScriptClass made("ORVDashSegment", &ScriptClass::root());
        // As with guides, the array position is the key number. Keys 1 to 3 must stay the three
        // ratios, because setDashValue range-checks them as a group.
        const char* keys[] = {"scriptingDashLength", "scriptingDashRatio", "scriptingDashRatioUltralight",
            "scriptingDashRatioBlack", "scriptingDashRatioVaries"};
        for (int key = 0; key < 5; ++key)
            made.add(ScriptingBinding::keyed<ORVDashSegment, int>(
                keys[key], key, &ORVDashSegment::dashValue, &ORVDashSegment::setDashValue));
        return made;
    }();
    return table;
}

std::shared_ptr<const KQFileScripting::ScriptObjectSpecifier> ORVDashSegment::objectSpecifier() const
{
    auto shape = guideDashShape(m_scripting, m_shapeID);
    auto facade = shape ? m_scripting.facade(shape) : nullptr;
    if (!facade || !facade->scriptClass().isKindOf("ORVShapeItem"))
        return nullptr;
    // The facade's own class name is used, so a subclass of ORVShapeItem is described as itself.
    // Specifiers count from one and m_index from zero, so the first segment is written as 1.
    return std::make_shared<KQFileScripting::IndexSpecifier>(
        std::make_shared<KQFileScripting::ScriptClassDescription>(facade->scriptClass().name()),
        facade->objectSpecifier(), "scriptingDashSegments", m_index + 1);
}

ScriptValue ORVDashSegment::dashValue(int key) const
{
    auto shape = guideDashShape(m_scripting, m_shapeID);
    const auto dash = shape ? shape->stroke().dash() : std::nullopt;
    // The position may lie past the end once segments have been deleted or the dash has been
    // cleared. Such a facade reads as an empty value.
    if (!dash || m_index < 0 || m_index >= static_cast<std::int64_t>(dash->segments().size()))
        return {};
    const auto& segment = dash->segments()[static_cast<std::size_t>(m_index)];
    switch (key) {
    case 0:
        return segment.length();
    case 1:
        return segment.ratio().regular;
    case 2:
        return segment.ratio().ultralight;
    case 3:
        return segment.ratio().black;
    default:
        return segment.ratio().isVariable();
    }
}

void ORVDashSegment::setDashValue(int key, const ScriptValue& value)
{
    const auto number = value.number();
    // Written as a negated comparison so that NaN is rejected along with zero and negative
    // numbers. Infinity passes this test and is dealt with when the length is stored.
    if (key == 0 && (!number || !(*number > 0))) {
        ModelFacade::reportScriptError(guideDashRangeErrorNumber, "Dash length must be a positive number.");
        return;
    }
    if (key >= 1 && key <= 3) {
        if (!number) {
            ModelFacade::reportScriptError(scriptValueErrorNumber, "Dash ratio must be a number.");
            return;
        }
        // Both bounds are allowed. The negated form also turns away NaN, which would slip through
        // a test for "below 0.01 or above 1".
        if (!(*number >= 0.01 && *number <= 1)) {
            ModelFacade::reportScriptError(
                guideDashRangeErrorNumber, "Dash ratio must be between 0.01 and 1.");
            return;
        }
    }
    // This key is read as a number: zero turns variation off and any other number turns it on.
    if (key == 4 && !number) {
        ModelFacade::reportScriptError(scriptValueErrorNumber, "Dash ratio varies must be true or false.");
        return;
    }
    auto shape = guideDashShape(m_scripting, m_shapeID);
    auto controller = m_scripting.controller();
    if (!shape || !controller) {
        ModelFacade::reportNoSuchObject(std::string("that dash segment"));
        return;
    }
    KQFileScripting::ScriptingEdit::perform(*controller, std::string("Script Edit"), [&] {
        auto stroke = shape->stroke();
        auto dash = stroke.dash();
        // Checked again inside the edit, because the facade knows just a position and the pattern
        // may now be shorter or gone.
        if (!dash || m_index < 0 || m_index >= static_cast<std::int64_t>(dash->segments().size())) {
            ModelFacade::reportNoSuchObject(std::string("that dash segment"));
            return;
        }
        dash->modifySegments([&](std::vector<OrvaneCore::DashSegment>& segments) {
            auto& segment = segments[static_cast<std::size_t>(m_index)];
            if (key == 0) {
                // Lengths have a floor of 0.1, so 0.05 is stored as 0.1, and so is infinity.
                segment.setLength(std::isfinite(*number) ? std::max(0.1, *number) : 0.1);
                return;
            }
            // A new regular ratio keeps a uniform value uniform and replaces just the middle of a
            // variable one. Turning variation off keeps the regular ratio, so 0.2, 0.5 and 0.8
            // become 0.5; turning it on carries the three stored numbers over.
            segment.modifyRatio([&](Weighted<double>& ratio) {
                if (key == 1)
                    ratio = ratio.isVariable()
                        ? Weighted<double>(true, ratio.ultralight, *number, ratio.black)
                        : Weighted<double>(*number);
                else if (key == 4)
                    ratio = *number != 0
                        ? Weighted<double>(true, ratio.ultralight, ratio.regular, ratio.black)
                        : Weighted<double>(ratio.regular);
                else {
                    const auto weight = key == 2 ? OrvaneCore::Weight::ultralight : OrvaneCore::Weight::black;
                    // Writing the value a uniform ratio already has leaves it uniform: at 0.5,
                    // setting ultralight to 0.5 does nothing, while 0.3 makes the ratio variable.
                    if (*number != ratio.value(weight) || ratio.isVariable()) {
                        auto changed = Weighted<double>(true, ratio.ultralight, ratio.regular, ratio.black);
                        changed.storedValue(weight) = *number;
                        ratio = changed;
                    }
                }
            });
        });
        // Stroke and dash are both copies, so the dash has to go back into the stroke and then the
        // stroke into the shape. Without either step the change would be lost.
        stroke.setDash(*dash);
        shape->setStroke(stroke);
    });
}

void addGuideElements(ScriptClass& variantClass)
{
    // The functions are positional: list the guides, find one by unique ID, delete one by index.
    // Each casts the container first, and an object of another class yields an empty list, null or
    // a reported error.
    ScriptElement guides {"scriptingGuides", "ORVGuide",
        [](ScriptObject& object) {
            ScriptElement::Objects objects;
            auto* variant = dynamic_cast<ORVAlternateCanvas*>(&object);
            auto alternate = variant ? variant->canvasAlternate() : nullptr;
            if (!alternate)
                return objects;
            for (const auto& line : alternate->customGuides())
                objects.push_back(registryGuide(variant->scripting(), variant->modelID(), line.id));
            return objects;
        },
        [](ScriptObject& object, std::string_view uniqueID) -> std::shared_ptr<ScriptObject> {
            auto* variant = dynamic_cast<ORVAlternateCanvas*>(&object);
            // Text that does not parse as a UUID gives null, the same answer as an ID that is not
            // in the list.
            const auto uuid = platform::UUID::fromString(uniqueID);
            auto alternate = variant && uuid ? variant->canvasAlternate() : nullptr;
            if (!alternate)
                return nullptr;
            for (const auto& line : alternate->customGuides()) {
                if (line.id == *uuid)
                    return registryGuide(variant->scripting(), variant->modelID(), line.id);
            }
            return nullptr;
        },
        [](ScriptObject& object, std::int64_t index) {
            auto* variant = dynamic_cast<ORVAlternateCanvas*>(&object);
            auto alternate = variant ? variant->canvasAlternate() : nullptr;
            auto controller
                = variant && variant->scripting().document() ? variant->scripting().controller() : nullptr;
            if (!alternate || !controller) {
                ModelFacade::reportNoSuchObject(std::string("that guide"));
                return;
            }
            KQFileScripting::ScriptingEdit::perform(*controller, std::string("Script Edit"), [&] {
                auto lines = alternate->customGuides();
                // The index is zero-based here and is tested against the list as it stands inside
                // the edit, so the erase below cannot run past the end.
                if (index < 0 || index >= static_cast<std::int64_t>(lines.size())) {
                    ModelFacade::reportNoSuchObject(std::string("that guide"));
                    return;
                }
                lines.erase(lines.begin() + index);
                alternate->setCustomGuides(lines);
            });
        }};
    guides.make = [](ScriptObject& object, const ScriptRecord& properties) -> std::shared_ptr<ScriptObject> {
        auto* variant = dynamic_cast<ORVAlternateCanvas*>(&object);
        auto alternate = variant ? variant->canvasAlternate() : nullptr;
        auto controller
            = variant && variant->scripting().document() ? variant->scripting().controller() : nullptr;
        if (!alternate || !controller)
            return nullptr;
        // A new guide starts horizontal at 35 with its weights linked. Its ID is chosen before the
        // edit so that the facade can be looked up by it afterwards.
        const GuideLine line(
            platform::UUID::random(), GuideLine::Axis::horizontal, Weighted<double>(35.0), true);
        KQFileScripting::ScriptingEdit::perform(*controller, std::string("Script Edit"), [&] {
            auto lines = alternate->customGuides();
            lines.push_back(line);
            alternate->setCustomGuides(lines);
        });
        auto guide = registryGuide(variant->scripting(), variant->modelID(), line.id);
        // Properties come after the insertion because the setters find the guide by ID in the
        // model; applied earlier, they would report a missing guide.
        guideDashApply(*guide, properties);
        return guide;
    };
    variantClass.add(std::move(guides));
}

void addDashElements(ScriptClass& shapeClass)
{
    // The empty function after the list is the lookup by unique ID, which segments do not have;
    // they are addressed by position.
    ScriptElement segments {"scriptingDashSegments", "ORVDashSegment",
        [](ScriptObject& object) {
            ScriptElement::Objects objects;
            auto* item = dynamic_cast<ORVFacade*>(&object);
            auto shape = item ? item->model<OrvaneCore::ShapeModel>() : nullptr;
            const auto dash = shape ? shape->stroke().dash() : std::nullopt;
            if (!dash)
                return objects;
            for (std::size_t index = 0; index < dash->segments().size(); ++index)
                objects.push_back(registryDashSegment(
                    item->scripting(), item->modelID(), static_cast<std::int64_t>(index)));
            return objects;
        },
        {},
        [](ScriptObject& object, std::int64_t index) {
            auto* item = dynamic_cast<ORVFacade*>(&object);
            auto shape = item ? item->model<OrvaneCore::ShapeModel>() : nullptr;
            auto controller = item && item->scripting().document() ? item->scripting().controller() : nullptr;
            if (!shape || !controller) {
                ModelFacade::reportNoSuchObject(std::string("that dash segment"));
                return;
            }
            KQFileScripting::ScriptingEdit::perform(*controller, std::string("Script Edit"), [&] {
                auto stroke = shape->stroke();
                auto dash = stroke.dash();
                if (!dash || index < 0 || index >= static_cast<std::int64_t>(dash->segments().size())) {
                    ModelFacade::reportNoSuchObject(std::string("that dash segment"));
                    return;
                }
                // Deleting the sole segment clears the dash altogether, so the stroke is not left
                // with a pattern that has no segments.
                if (dash->segments().size() == 1) {
                    stroke.setDash(std::nullopt);
                } else {
                    dash->modifySegments([&](auto& rows) { rows.erase(rows.begin() + index); });
                    stroke.setDash(*dash);
                }
                shape->setStroke(stroke);
            });
        }};
    segments.make
        = [](ScriptObject& object, const ScriptRecord& properties) -> std::shared_ptr<ScriptObject> {
        auto* item = dynamic_cast<ORVFacade*>(&object);
        auto shape = item ? item->model<OrvaneCore::ShapeModel>() : nullptr;
        auto controller = item && item->scripting().document() ? item->scripting().controller() : nullptr;
        if (!shape || !controller)
            return nullptr;
        // Carries the new position out of the edit and stays empty when the edit refuses, which
        // makes the function return null.
        std::optional<std::int64_t> added;
        KQFileScripting::ScriptingEdit::perform(*controller, std::string("Script Edit"), [&] {
            auto stroke = shape->stroke();
            auto dash = stroke.dash();
            const OrvaneCore::DashSegment row(12, Weighted<double>(0.5));
            // The limit is tested before anything changes, so a fourth segment is refused and the
            // stroke is not written back.
            if (dash && dash->segments().size() >= 3) {
                ModelFacade::reportScriptError(1015, "A dash pattern holds at most three segments.");
                return;
            }
            if (dash) {
                dash->modifySegments([&](auto& rows) { rows.push_back(row); });
                // Taken after the push, so it is the new segment's zero-based position: a pattern
                // of two grows to three and gives 2.
                added = static_cast<std::int64_t>(dash->segments().size()) - 1;
                stroke.setDash(*dash);
            } else {
                // Adding a segment to an undashed shape makes it dashed, with this one segment and
                // a phase of 0.
                stroke.setDash(OrvaneCore::DashPattern({row}, 0));
                added = 0;
            }
            shape->setStroke(stroke);
        });
        if (!added)
            return nullptr;
        auto segment = registryDashSegment(item->scripting(), item->modelID(), *added);
        // The segment must already be in the shape, since its setters reach it through the shape
        // ID and position.
        guideDashApply(*segment, properties);
        return segment;
    };
    shapeClass.add(std::move(segments));
    // The phase belongs to the whole pattern, so it is a property of the shape rather than of a
    // segment. It reads as an empty value while the shape has no dash.
    shapeClass.add(KQFileScripting::ScriptProperty {"scriptingDashPhase",
        [](ScriptObject& object) -> ScriptValue {
            auto* item = dynamic_cast<ORVFacade*>(&object);
            auto shape = item ? item->model<OrvaneCore::ShapeModel>() : nullptr;
            const auto dash = shape ? shape->stroke().dash() : std::nullopt;
            return dash ? ScriptValue(dash->phase()) : ScriptValue {};
        },
        [](ScriptObject& object, const ScriptValue& value) {
            auto* item = dynamic_cast<ORVFacade*>(&object);
            const auto number = value.number();
            if (!item)
                return;
            if (!number) {
                ModelFacade::reportScriptError(scriptValueErrorNumber, "Dash phase must be a number.");
                return;
            }
            auto shape = item->requireModel<OrvaneCore::ShapeModel>();
            if (!shape)
                return;
            item->withScriptingEdit([&] {
                auto stroke = shape->stroke();
                auto dash = stroke.dash();
                // Setting a phase does not create a pattern, unlike adding a segment: an undashed
                // item gets an error and keeps its stroke.
                if (!dash) {
                    ModelFacade::reportScriptError(
                        1014, "The item isn't dashed \u2014 set dashed to true first.");
                    return;
                }
                // Infinity and NaN are stored as 0. Finite numbers, negative ones included, are
                // passed on unchanged.
                dash->setPhase(std::isfinite(*number) ? *number : 0.0);
                stroke.setDash(*dash);
                shape->setStroke(stroke);
            });
        }});
}

} // namespace OrvaneAppKit
