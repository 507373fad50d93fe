/*
 * Turns script reads and writes of a placed proxy into reads and edits of its model. The getters
 * ask for the model on each call and fall back to a neutral value when there is none, while the
 * setters go through requireModel and make their change inside withScriptingEdit. Setting the
 * target takes the longest path: the script's reference is resolved to a variant, the registry
 * finds the variant the proxy lies in, and the view model's list of valid targets decides before
 * the model is touched.
 */
#include "OrvaneAppKit/Scripting/ORVProxy.h"

#include "KQFileScripting/ScriptClass.h"
#include "KQFileScripting/ScriptKernel.h"
#include "KQFileScripting/ScriptObjectSpecifier.h"
#include "OrvaneAppKit/Document/OrvaneDocument.h"
#include "OrvaneAppKit/Document/ViewModelEditor.h"
#include "OrvaneAppKit/Scripting/ORVDocumentObject.h"
#include "OrvaneAppKit/Scripting/ORVScriptingRegistry.h"
#include "OrvaneAppKit/Scripting/ORVSealedInstances.h"
#include "OrvaneAppKit/Scripting/ORVVariant.h"
#include "OrvaneAppKit/Scripting/PlacedInstanceCommands.h"
#include "OrvaneAppKit/Scripting/ScriptingClassBinding.h"
#include "OrvaneAppKit/Scripting/ScriptingValues.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/VariantModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace OrvaneAppKit {

using KQFileScripting::ScriptClass;
using KQFileScripting::ScriptValue;
using OrvaneCore::ProxyModel;

// The table is built on the first call and then shared by all proxies, so it must depend on
// nothing that belongs to a single instance.
const ScriptClass& ORVProxy::classTable()
{
    static const ScriptClass table = [] {
        using ScriptingBinding::property;
        ScriptClass made("ORVProxy", &ScriptClass::root());
        made.add(property("scriptingName", &ORVProxy::scriptingName, &ORVProxy::setScriptingName));
        made.add(property("scriptingTarget", &ORVProxy::scriptingTarget, &ORVProxy::setScriptingTarget));
        made.add(
            property("scriptingRotation", &ORVProxy::scriptingRotation, &ORVProxy::setScriptingRotation));
        made.add(property("scriptingLinkedAcrossWeights", &ORVProxy::scriptingLinkedAcrossWeights,
            &ORVProxy::setScriptingLinkedAcrossWeights));
        addPlacedInstanceResetCommands(made);
        addPlacedInstanceDetachCommand(made);
        return made;
    }();
    return table;
}

// Without a model there are no parent links to build a path from, so the result is null.
std::shared_ptr<const KQFileScripting::ScriptObjectSpecifier> ORVProxy::makeObjectSpecifier() const
{
    auto proxy = model<ProxyModel>();
    return proxy
        ? placedInstanceSpecifier(*this, proxy->parentLayerID(), proxy->parentGroupID(), "scriptingProxies")
        : nullptr;
}

ScriptValue ORVProxy::scriptingName() const
{
    auto proxy = model<ProxyModel>();
    return proxy ? proxy->name() : std::string();
}

void ORVProxy::setScriptingName(const ScriptValue& value)
{
    // A value that holds no text becomes an empty name; it is not refused.
    const std::string name = value.text() ? *value.text() : std::string();
    auto proxy = requireModel<ProxyModel>();
    if (proxy)
        withScriptingEdit([&] { proxy->setName(name); });
}

ScriptValue ORVProxy::scriptingTarget() const
{
    auto proxy = model<ProxyModel>();
    auto target = proxy ? proxy->target() : nullptr;
    // Going through the registry gives the script the cached object of the variant. A missing
    // proxy, an unset target and a facade of another class all end as an empty value.
    auto facade = target ? std::dynamic_pointer_cast<ORVVariant>(scripting().facade(target)) : nullptr;
    return facade ? KQFileScripting::ScriptKernel::reference(*facade) : ScriptValue {};
}

std::shared_ptr<OrvaneCore::VariantModel> ORVProxy::resolveVariant(const ScriptValue& value) const
{
    const auto* ref = value.objectRef();
    auto root = scripting().documentObject();
    if (!ref || !ref->specifier || !root)
        return nullptr;
    // The reference is evaluated from this document's root object. Exactly one result is accepted:
    // an empty list or a list of two gives null, just as an object that is not a variant does.
    auto found = KQFileScripting::ScriptObjectSpecifier::resolve(*ref->specifier, *root);
    if (!found || found->size() != 1)
        return nullptr;
    auto variant = std::dynamic_pointer_cast<ORVVariant>(found->front());
    return variant ? variant->template model<OrvaneCore::VariantModel>() : nullptr;
}

void ORVProxy::setScriptingTarget(const ScriptValue& value)
{
    auto proxy = requireModel<ProxyModel>();
    if (!proxy)
        return;
    auto variant = resolveVariant(value);
    if (!variant) {
        reportScriptError(
            KQFileScripting::scriptCantSetErrorNumber, "The target must be a variant of this document.");
        return;
    }
    auto* document = scripting().document();
    if (!document) {
        reportNoSuchObject(std::nullopt);
        return;
    }
    // The walk up the groups is bounded, so a file whose group links loop cannot hang a script.
    auto host = scripting().containingVariant(proxy->parentLayerID(), proxy->parentGroupID());
    // The check needs both the host variant and the editor's view model. When either is missing,
    // control falls through to the refusal at the end and the model stays as it was.
    auto* editor = dynamic_cast<ViewModelEditor*>(&document->ensureViewModel());
    if (host && editor) {
        const auto valid = editor->viewModel()->validProxyTargets(*host);
        // The match is by object identity, not by name.
        if (std::find(valid.begin(), valid.end(), variant) != valid.end()) {
            withScriptingEdit([&] {
                proxy->setTargetID(variant->id());
                // Clearing the alternate in the same edit keeps a choice made for the previous
                // target from carrying over to the new one.
                proxy->setTargetAlternateID(std::nullopt);
            });
            return;
        }
    }
    reportScriptError(KQFileScripting::scriptCantSetErrorNumber,
        "A proxy can't mirror its own variant, or a variant whose proxies lead back into it (a cycle).");
}

// Only the regular weight is read, and radians become degrees: a stored pi / 2 reads as 90.
ScriptValue ORVProxy::scriptingRotation() const
{
    auto proxy = model<ProxyModel>();
    return proxy ? proxy->placement().regular.rotation * 180.0 / std::numbers::pi : 0.0;
}

void ORVProxy::setScriptingRotation(const ScriptValue& value)
{
    // A rotation that is not finite would reach the model and break compiling and saving.
    const auto degrees = ScriptingValues::finiteNumber(value);
    if (!degrees) {
        reportScriptError(KQFileScripting::scriptValueErrorNumber, "Rotation must be a finite number.");
        return;
    }
    auto proxy = requireModel<ProxyModel>();
    if (!proxy)
        return;
    // All three weights get the same angle, but each keeps the rest of its own placement, since
    // only the rotation is replaced in a copy that is then written back once. Setting 90 stores
    // about 1.5708 at each weight. The angle is not wrapped, so 450 stays a turn and a quarter.
    withScriptingEdit([&] {
        auto placement = proxy->placement();
        for (auto weight :
            {OrvaneCore::Weight::ultralight, OrvaneCore::Weight::regular, OrvaneCore::Weight::black}) {
            auto each = placement.value(weight);
            each.rotation = *degrees * std::numbers::pi / 180.0;
            placement.setValue(each, weight);
        }
        proxy->setPlacement(placement);
    });
}

ScriptValue ORVProxy::scriptingLinkedAcrossWeights() const
{
    auto proxy = model<ProxyModel>();
    return proxy ? proxy->linkedAcrossWeights() : true;
}

void ORVProxy::setScriptingLinkedAcrossWeights(const ScriptValue& value)
{
    // A value that carries no flag counts as false here, whereas the getter answers true when the
    // model is gone.
    const bool flag = value.flag().value_or(false);
    auto proxy = requireModel<ProxyModel>();
    if (proxy)
        withScriptingEdit([&] { proxy->setLinkedAcrossWeights(flag); });
}

} // namespace OrvaneAppKit
