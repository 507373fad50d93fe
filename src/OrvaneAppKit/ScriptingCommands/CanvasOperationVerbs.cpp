/*
 * Turns the verbs scripts send into the editor's own commands on canvas items. The verbs sent to
 * the document share one handler, which resolves the "Items" argument and then chooses the
 * operation by event code, while most verbs sent to an item carry their operation in a handler of
 * their own. Both ways end in the selection runner, which is given the items, the smallest number
 * of them and the operation; flip alone goes to the item's flip command. Errors found here are
 * reported through ModelFacade and leave the verb with an empty value.
 */
#include "OrvaneAppKit/ScriptingCommands/CanvasOperationVerbs.h"

#include "KQCanvasCore/Operations/AlignEdge.h"
#include "KQFileScripting/FourCharCode.h"
#include "KQFileScripting/ModelFacade.h"
#include "KQFileScripting/ScriptCommand.h"
#include "KQFileScripting/ScriptObject.h"
#include "KQFileScripting/ScriptObjectSpecifier.h"
#include "OrvaneAppKit/Commands/GroupingCommands.h"
#include "OrvaneAppKit/PathCommands/PathConversionCommands.h"
#include "OrvaneAppKit/PathCommands/PathOperationCommands.h"
#include "OrvaneAppKit/PathCommands/PolygonSidesCommands.h"
#include "OrvaneAppKit/PathCommands/StrokeOutlineCommands.h"
#include "OrvaneAppKit/Scripting/CanvasItemCommands.h"
#include "OrvaneAppKit/Scripting/ORVCanvasItem.h"
#include "OrvaneAppKit/Scripting/ORVDocumentObject.h"
#include "OrvaneAppKit/Scripting/ScriptingEnums.h"
#include "OrvaneAppKit/ScriptingCommands/SelectionOperationRunner.h"
#include "OrvaneAppKit/StructureCommands/ClipMaskCommands.h"
#include "OrvaneAppKit/StructureCommands/WeightLinkToggle.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"

#include <optional>
#include <string>

namespace OrvaneAppKit::CanvasOperationVerbs {

namespace {

using KQFileScripting::fourCharCode;
using KQFileScripting::ModelFacade;
using KQFileScripting::ScriptRecord;
using KQFileScripting::ScriptValue;
using SelectionOperationRunner::CanvasItems;
using SelectionOperationRunner::Operation;
using BooleanKind = PathOperationCommands::BooleanKind;

// Stands for an argument left out as well as for one given in a form that cannot be read, such as
// items that do not resolve.
constexpr int canvasVerbsMissingArgument = -1715;
// For an argument that was read as a code, but one its table does not have.
constexpr int canvasVerbsUnknownCode = -10023;
constexpr int canvasVerbsOperationFailed = 1007;

// The pointer leads into the record and lasts only as long as it does. Null tells an argument left
// out from one given with an empty value, and the first of two equal names wins.
const ScriptValue* canvasVerbsArgument(const ScriptRecord& arguments, std::string_view key)
{
    for (const auto& [name, value] : arguments) {
        if (name == key)
            return &value;
    }
    return nullptr;
}

// A reference, a scripting object's reference or a list of them; a reference to several objects
// gives the first. Anything that is no canvas item makes the whole list none.
std::optional<CanvasItems> resolveCanvasItems(
    const ScriptValue* value, const std::shared_ptr<KQFileScripting::ScriptObject>& root)
{
    // An argument left out gives none, but an empty list passes as zero items, and the minimum
    // handed to the runner then applies.
    if (!value || value->isMissing())
        return std::nullopt;
    // A lone value is wrapped in a list so that one loop serves both forms. The wrapper must stay
    // alive through the loop, because `elements` may refer to it.
    const KQFileScripting::ScriptList single {*value};
    const auto& elements = value->list() ? *value->list() : single;
    CanvasItems items;
    for (const auto& element : elements) {
        const auto* reference = element.objectRef();
        if (!reference || !reference->specifier || !root)
            return std::nullopt;
        const auto found = KQFileScripting::ScriptObjectSpecifier::resolve(*reference->specifier, *root);
        if (!found || found->empty())
            return std::nullopt;
        auto item = std::dynamic_pointer_cast<ORVCanvasItem>(found->front());
        if (!item)
            return std::nullopt;
        // Order and repeats are kept: an item the script names twice is in the result twice.
        items.push_back(std::move(item));
    }
    return items;
}

// The code of an enumerated argument: none reported when it is missing or of no number, or when
// the table has no such code.
template<class Value>
std::optional<Value> canvasVerbsCode(const ScriptRecord& arguments, std::string_view key,
    const KQFileScripting::ScriptCodeTable<Value>& table, const char* missing, const char* unknown)
{
    const auto* value = canvasVerbsArgument(arguments, key);
    const auto code = value ? value->code32() : std::nullopt;
    if (!code) {
        ModelFacade::reportScriptError(canvasVerbsMissingArgument, missing);
        return std::nullopt;
    }
    auto found = table.value(*code);
    if (!found)
        ModelFacade::reportScriptError(canvasVerbsUnknownCode, unknown);
    // None here means that an error has already been reported, so callers just return without
    // reporting another.
    return found;
}

// The kind is captured by value because the operation is stored in a static table and runs long
// after this call has returned.
Operation booleanOperation(BooleanKind kind)
{
    return [kind](OrvaneViewModel& viewModel) { PathOperationCommands(viewModel).applyBoolean(kind); };
}

// A verb that needs nothing but the items. Align and distribute read further arguments and so have
// no row here.
struct ListVerb {
    const char* term;
    const char* code;
    // The fewest items the operation accepts, passed to the runner together with the operation.
    std::size_t minimum;
    Operation operation;
};

const std::vector<ListVerb>& listVerbs()
{
    // The same rows are read by all() to offer the verbs and by performItemsVerb to run them, so a
    // new row is both offered and handled without other changes.
    static const std::vector<ListVerb> verbs {
        {"group", "Grup", 2,
            [](OrvaneViewModel& viewModel) { GroupingCommands(viewModel).groupSelection(); }},
        {"makeClippingMask", "Clip", 2,
            [](OrvaneViewModel& viewModel) { ClipMaskCommands(viewModel).makeClippingMask(); }},
        {"unite", "Unit", 2, booleanOperation(BooleanKind::unite)},
        {"minusFront", "Subt", 2, booleanOperation(BooleanKind::minusFront)},
        {"intersect", "Intr", 2, booleanOperation(BooleanKind::intersect)},
        {"exclude", "Excl", 2, booleanOperation(BooleanKind::exclude)},
        {"combinePaths", "Comb", 2,
            [](OrvaneViewModel& viewModel) { PathOperationCommands(viewModel).combineSelectedPaths(); }},
    };
    return verbs;
}

// The edge is read before the runner is called, so a bad edge leaves the canvas untouched. Unlike
// the list verbs, align gives an empty value even when it succeeds.
ScriptValue performAlign(const CanvasItems& items, const ScriptRecord& arguments)
{
    const auto edge = canvasVerbsCode(arguments, "ToEdge", ScriptingEnums::alignEdge(),
        "Say which edge: e.g. 'to left edge'.", "That isn't an alignment edge: e.g. 'to left edge'.");
    if (!edge)
        return {};
    SelectionOperationRunner::runCanvasOperation(items, 2,
        [edge = *edge](OrvaneViewModel& viewModel) { PathOperationCommands(viewModel).align(edge); });
    return {};
}

ScriptValue performDistribute(const CanvasItems& items, const ScriptRecord& arguments)
{
    const auto axis = canvasVerbsCode(arguments, "Axis", ScriptingEnums::distributeAxis(),
        "Say which way: e.g. 'along horizontal axis'.",
        "That isn't a distribution axis: e.g. 'along horizontal axis'.");
    if (!axis)
        return {};
    // Spacing is optional: left out, or given as something that is no code, it stays at objects.
    // Only a readable code that the table lacks is an error, and that stops the command before
    // anything moves.
    auto spacing = KQCanvasCore::DistributeSpacing::objects;
    const auto* given = canvasVerbsArgument(arguments, "Spacing");
    if (const auto code = given ? given->code32() : std::nullopt) {
        const auto found = ScriptingEnums::distributeSpacing().value(*code);
        if (!found) {
            ModelFacade::reportScriptError(
                canvasVerbsUnknownCode, "That isn't a spacing kind: e.g. 'spacing by gaps'.");
            return {};
        }
        spacing = *found;
    }
    // The minimum is three where align passes two, since of two items neither lies between the
    // others.
    SelectionOperationRunner::runCanvasOperation(
        items, 3, [axis = *axis, spacing](OrvaneViewModel& viewModel) {
            PathOperationCommands(viewModel).distribute(axis, spacing);
        });
    return {};
}

// The one-item commands: the receiving item alone, the editor's command, the items selected
// afterwards as the result.
KQFileScripting::ScriptVerb::Handler itemCommand(Operation operation)
{
    // The handler owns its operation, because the verb table keeps the handler and calls it anew
    // for each event.
    return [operation = std::move(operation)](KQFileScripting::ScriptObject& receiver,
               const KQFileScripting::ScriptVerbCall&) -> ScriptValue {
        // shared_from_this needs a receiver that is already owned by a shared pointer. The cast
        // gives null for an object that is no canvas item.
        auto item = std::dynamic_pointer_cast<ORVCanvasItem>(receiver.shared_from_this());
        if (!item) {
            ModelFacade::reportScriptError(canvasVerbsOperationFailed, "Nothing to operate on.");
            return {};
        }
        return SelectionOperationRunner::specifierResult(
            SelectionOperationRunner::runCanvasOperation({item}, 1, operation));
    };
}

// The verb and the item's own command are one operation.
ScriptValue performFlip(KQFileScripting::ScriptObject& receiver, const KQFileScripting::ScriptVerbCall& call)
{
    // With no axis given this passes null, which leaves the choice to flipCanvasItem.
    flipCanvasItem(receiver, canvasVerbsArgument(call.arguments, "OverAxis"));
    return {};
}

// The receiver plays no part: the items come from the arguments and are resolved from the call's
// root.
ScriptValue documentVerb(KQFileScripting::ScriptObject&, const KQFileScripting::ScriptVerbCall& call)
{
    return performItemsVerb(call);
}

} // namespace

ScriptValue performItemsVerb(const KQFileScripting::ScriptVerbCall& call)
{
    const auto& arguments = call.arguments;
    const auto eventCode = call.eventCode;
    // Items are resolved before the event code is looked at, so a call wrong in both reports the
    // items.
    const auto items = resolveCanvasItems(canvasVerbsArgument(arguments, "Items"), call.root);
    if (!items) {
        ModelFacade::reportScriptError(canvasVerbsMissingArgument,
            "Pass the canvas items to operate on: e.g. 'items {oval 1 of layer 1 of variant 1 of document "
            "1}'.");
        return {};
    }
    for (const auto& verb : listVerbs()) {
        // The packed codes are compared: an event of "Unit" stops at the unite row and runs it
        // with a minimum of 2.
        if (fourCharCode(verb.code) == eventCode)
            return SelectionOperationRunner::specifierResult(
                SelectionOperationRunner::runCanvasOperation(*items, verb.minimum, verb.operation));
    }
    // This code and the one for distribute are written again in all(), and the two places must
    // agree or the verb is offered but not handled.
    if (eventCode == fourCharCode("Algn"))
        return performAlign(*items, arguments);
    if (eventCode == fourCharCode("Dist"))
        return performDistribute(*items, arguments);
    // Each code that all() gives to documentVerb is handled above, so only a direct call with some
    // other code gets here.
    ModelFacade::reportScriptError(canvasVerbsOperationFailed, "Unknown canvas operation.");
    return {};
}

const KQFileScripting::ScriptVerbs& all()
{
    static const KQFileScripting::ScriptVerbs verbs = [] {
        KQFileScripting::ScriptVerbs made;
        // Each pair joins the term a script writes to the key the handlers look up, so the second
        // half must match the names passed to canvasVerbsArgument.
        const std::vector<std::pair<std::string, std::string>> items {{"items", "Items"}};
        for (const auto& verb : listVerbs())
            made.push_back({verb.term, "document", fourCharCode(verb.code), items, documentVerb});
        made.push_back({"align", "document", fourCharCode("Algn"), {{"items", "Items"}, {"toEdge", "ToEdge"}},
            documentVerb});
        made.push_back({"distribute", "document", fourCharCode("Dist"),
            {{"items", "Items"}, {"axis", "Axis"}, {"spacing", "Spacing"}}, documentVerb});
        // For verbs without arguments. It adds to `made` by reference and so works only while the
        // table is being built.
        const auto item = [&](const char* term, const char* receiver, const char* code, Operation operation) {
            made.push_back({term, receiver, fourCharCode(code), {}, itemCommand(std::move(operation))});
        };
        // The receiver named here is what limits ungroup to groups: the handler itself checks only
        // for a canvas item. The same holds for release and breakApart.
        item("ungroup", "ORVGroup", "UnGr",
            [](OrvaneViewModel& viewModel) { GroupingCommands(viewModel).ungroupSelection(); });
        item("release", "ORVClipMask", "Rels",
            [](OrvaneViewModel& viewModel) { ClipMaskCommands(viewModel).releaseSelectedClippingMasks(); });
        item("breakApart", "ORVPathItem", "BrkA",
            [](OrvaneViewModel& viewModel) { PathConversionCommands(viewModel).breakApartSelectedPaths(); });
        item("convertToPath", "ORVCanvasItem", "CvtP",
            [](OrvaneViewModel& viewModel) { PathConversionCommands(viewModel).convertSelectionToPaths(); });
        item("outlineStrokes", "ORVCanvasItem", "OutS", [](OrvaneViewModel& viewModel) {
            StrokeOutlineCommands(viewModel).outlineSelectedStrokes(std::nullopt);
        });
        item("resetWeights", "ORVCanvasItem", "RstW", [](OrvaneViewModel& viewModel) {
            WeightLinkToggle(viewModel).resetSelectedGeometryAcrossWeights();
        });
        item("makeSidesEqual", "ORVCanvasItem", "EqSd", [](OrvaneViewModel& viewModel) {
            PolygonSidesCommands(viewModel).makeSelectedPolygonSidesEqual();
        });
        // Flip is added by hand because it takes an argument and has its own handler, where the
        // helper above allows for neither.
        made.push_back(
            {"flip", "ORVCanvasItem", fourCharCode("Flip"), {{"overAxis", "OverAxis"}}, performFlip});
        return made;
    }();
    return verbs;
}

} // namespace OrvaneAppKit::CanvasOperationVerbs
