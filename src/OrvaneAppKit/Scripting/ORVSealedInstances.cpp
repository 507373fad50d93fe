/*
 * Exposes placed adornments and slashes to scripts, and builds the object specifiers that placed
 * instances share. Both classes follow one pattern: getters fall back to a neutral value when the
 * model is gone, and setters obtain the model first and change it within one scripting edit.
 * Renaming, linking and removing are the same for both, so they are templates over the model type.
 * Slash widths are served by one getter and one setter that take a number for the width, and the
 * order of the key names, the weights and the key arithmetic has to agree.
 */
#include "OrvaneAppKit/Scripting/ORVSealedInstances.h"

#include "KQFileScripting/ScriptClass.h"
#include "KQFileScripting/ScriptKernel.h"
#include "KQFileScripting/ScriptingEdit.h"
#include "OrvaneAppKit/Scripting/ORVScriptingRegistry.h"
#include "OrvaneAppKit/Scripting/PlacedInstanceCommands.h"
#include "OrvaneAppKit/Scripting/ScriptingClassBinding.h"
#include "OrvaneAppKit/Scripting/ScriptingEnums.h"
#include "OrvaneAppKit/Scripting/ScriptingValues.h"
#include "OrvaneAppKit/ViewModel/ModelDeletion.h"
#include "OrvaneCore/Document/AdornmentKind.h"
#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/LayerRole.h"
#include "OrvaneCore/Document/SlashModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"

#include <cmath>
#include <numbers>

namespace OrvaneAppKit {

using KQFileScripting::ScriptClass;
using KQFileScripting::ScriptValue;
using OrvaneCore::AdornmentModel;
using OrvaneCore::SlashModel;
using OrvaneCore::Weight;

// Names an instance by its unique ID inside its container, whose own specifier forms the outer
// part of the path. The layer is preferred and the group is used only when there is no layer. With
// neither link, or with a container that no longer has a facade, there is no path to give and the
// result is null.
std::shared_ptr<const KQFileScripting::ScriptObjectSpecifier> placedInstanceSpecifier(const ORVFacade& facade,
    const std::optional<KQFile::ModelID>& parentLayer, const std::optional<KQFile::ModelID>& parentGroup,
    const std::string& elementKey)
{
    const auto& containerID = parentLayer ? parentLayer : parentGroup;
    auto container = containerID ? facade.scripting().facade(*containerID) : nullptr;
    if (!container)
        return nullptr;
    // The class name is taken from the container's facade, so the same code serves a layer and a
    // group.
    return facade.uniqueIDSpecifier(
        std::make_shared<KQFileScripting::ScriptClassDescription>(container->scriptClass().name()),
        container->objectSpecifier(), elementKey);
}

namespace {

// Shared by adornments and slashes. Text is optional in the value, and its absence gives an empty
// name; without a model no edit is begun.
template<class Model> void sealedInstanceRename(const ORVFacade& facade, const ScriptValue& value)
{
    const std::string name = value.text() ? *value.text() : std::string();
    auto model = facade.requireModel<Model>();
    if (model)
        facade.withScriptingEdit([&] { model->setName(name); });
}

template<class Model> void sealedInstanceLink(const ORVFacade& facade, const ScriptValue& value)
{
    // A value without a flag switches the link off.
    const bool flag = value.flag().value_or(false);
    auto model = facade.requireModel<Model>();
    if (model)
        facade.withScriptingEdit([&] { model->setLinkedAcrossWeights(flag); });
}

// Removes one element of a list by position. The index is counted in the list passed in, so that
// list must have the same order as the one the index came from. The deletion itself is passed in,
// because the two model types are deleted in different ways.
template<class Model>
void sealedInstanceRemove(std::int64_t index,
    const std::vector<std::shared_ptr<KQFileScripting::ScriptObject>>& list, ORVScriptingRegistry& registry,
    const char* noun,
    const std::function<void(OrvaneCore::OrvaneModelController&, const std::shared_ptr<Model>&)>& remove)
{
    // The document is tested as well as the controller, so nothing is removed after closing even
    // if something else still keeps the controller alive.
    auto controller = registry.document() ? registry.controller() : nullptr;
    if (!controller) {
        KQFileScripting::ModelFacade::reportNoSuchObject(std::nullopt);
        return;
    }
    // Both ends are checked: an index before the first element must not reach the list.
    std::shared_ptr<Model> model;
    // With three elements, 0 to 2 are accepted, while -1 and 3 leave the model null and are
    // reported below. The sign is tested before the cast to size_t, which would turn -1 into a
    // huge number.
    if (index >= 0 && index < static_cast<std::int64_t>(list.size())) {
        if (auto facade = std::dynamic_pointer_cast<ORVFacade>(list[static_cast<std::size_t>(index)]))
            model = facade->model<Model>();
    }
    if (!model) {
        KQFileScripting::ModelFacade::reportNoSuchObject(std::string(noun));
        return;
    }
    // The local shared pointer keeps the model alive until the edit has finished, even once its
    // collection has let go of it.
    KQFileScripting::ScriptingEdit::perform(
        *controller, std::string("Script Edit"), [&] { remove(*controller, model); });
}

} // namespace

const ScriptClass& ORVAdornment::classTable()
{
    static const ScriptClass table = [] {
        using ScriptingBinding::property;
        ScriptClass made("ORVAdornment", &ScriptClass::root());
        made.add(property("scriptingName", &ORVAdornment::scriptingName, &ORVAdornment::setScriptingName));
        // Registered without a setter, unlike its neighbours: scripts can read the kind but not
        // assign it.
        made.add(property("scriptingAdornmentKind", &ORVAdornment::scriptingAdornmentKind));
        made.add(property(
            "scriptingRotation", &ORVAdornment::scriptingRotation, &ORVAdornment::setScriptingRotation));
        made.add(property("scriptingLinkedAcrossWeights", &ORVAdornment::scriptingLinkedAcrossWeights,
            &ORVAdornment::setScriptingLinkedAcrossWeights));
        addPlacedInstanceResetCommands(made);
        addPlacedInstanceDetachCommand(made);
        return made;
    }();
    return table;
}

std::shared_ptr<const KQFileScripting::ScriptObjectSpecifier> ORVAdornment::makeObjectSpecifier() const
{
    auto adornment = model<AdornmentModel>();
    return adornment ? placedInstanceSpecifier(
               *this, adornment->parentLayerID(), adornment->parentGroupID(), "scriptingAdornments")
                     : nullptr;
}

ScriptValue ORVAdornment::scriptingName() const
{
    auto adornment = model<AdornmentModel>();
    return adornment ? adornment->name() : std::string();
}

void ORVAdornment::setScriptingName(const ScriptValue& value)
{
    sealedInstanceRename<AdornmentModel>(*this, value);
}

// An adornment without a kind and a missing adornment both answer with an empty value.
ScriptValue ORVAdornment::scriptingAdornmentKind() const
{
    auto adornment = model<AdornmentModel>();
    const auto kind = adornment ? adornment->kind() : std::nullopt;
    if (!kind)
        return {};
    // Scripts see the kind as a layer role code. Slash and badge plate have roles of their own and
    // everything else reads as enclosure, so a kind added later would also read as enclosure until
    // it gets a case here.
    const auto role = *kind == OrvaneCore::AdornmentKind::slash ? OrvaneCore::LayerRole::slash
        : *kind == OrvaneCore::AdornmentKind::badgePlate        ? OrvaneCore::LayerRole::badge
                                                                : OrvaneCore::LayerRole::enclosure;
    return ScriptValue::code(ScriptingEnums::layerRole().code(role));
}

ScriptValue ORVAdornment::scriptingRotation() const
{
    auto adornment = model<AdornmentModel>();
    // The regular weight stands for all three, which matches the setter below, as it writes one
    // angle to each of them.
    return adornment ? adornment->placement().regular.rotation * 180.0 / std::numbers::pi : 0.0;
}

void ORVAdornment::setScriptingRotation(const ScriptValue& value)
{
    const auto degrees = ScriptingValues::finiteNumber(value);
    // Checked before the model is fetched, so a bad value is reported as such and begins no edit.
    if (!degrees) {
        reportScriptError(KQFileScripting::scriptValueErrorNumber, "Rotation must be a finite number.");
        return;
    }
    auto adornment = requireModel<AdornmentModel>();
    if (!adornment)
        return;
    // Works on a copy of the placement and writes it back once. Setting -45 stores about -0.785
    // radians at each of the three weights, and what else each weight's placement holds is kept.
    withScriptingEdit([&] {
        auto placement = adornment->placement();
        for (auto weight : {Weight::ultralight, Weight::regular, Weight::black}) {
            auto each = placement.value(weight);
            each.rotation = *degrees * std::numbers::pi / 180.0;
            placement.setValue(each, weight);
        }
        adornment->setPlacement(placement);
    });
}

ScriptValue ORVAdornment::scriptingLinkedAcrossWeights() const
{
    auto adornment = model<AdornmentModel>();
    return adornment ? adornment->linkedAcrossWeights() : true;
}

void ORVAdornment::setScriptingLinkedAcrossWeights(const ScriptValue& value)
{
    sealedInstanceLink<AdornmentModel>(*this, value);
}

const ScriptClass& ORVSlash::classTable()
{
    static const ScriptClass table = [] {
        using ScriptingBinding::keyed;
        using ScriptingBinding::property;
        ScriptClass made("ORVSlash", &ScriptClass::root());
        made.add(property("scriptingName", &ORVSlash::scriptingName, &ORVSlash::setScriptingName));
        made.add(property("scriptingLinkedAcrossWeights", &ORVSlash::scriptingLinkedAcrossWeights,
            &ORVSlash::setScriptingLinkedAcrossWeights));
        // The position in this array is the key passed to widthValue and setWidthValue. Keys 0 to
        // 2 are stroke widths and 3 to 5 knockout widths, each run in the order regular,
        // ultralight, black. Reordering the names without changing slashWidthWeights would make a
        // script's key act on another weight.
        const char* widths[]
            = {"scriptingStrokeWidth", "scriptingUltralightStrokeWidth", "scriptingBlackStrokeWidth",
                "scriptingKnockoutWidth", "scriptingUltralightKnockoutWidth", "scriptingBlackKnockoutWidth"};
        for (int key = 0; key < 6; ++key)
            made.add(keyed<ORVSlash, int>(widths[key], key, &ORVSlash::widthValue, &ORVSlash::setWidthValue));
        // The number here is not a position in the array above: widthVaries takes 0 for the stroke
        // and 1 for the knockout.
        made.add(keyed<ORVSlash, int>("scriptingStrokeWidthVaries", 0, &ORVSlash::widthVaries));
        made.add(keyed<ORVSlash, int>("scriptingKnockoutWidthVaries", 1, &ORVSlash::widthVaries));
        // A slash gets the detach command only; the reset commands that adornments and proxies
        // also have are not added.
        addPlacedInstanceDetachCommand(made);
        return made;
    }();
    return table;
}

std::shared_ptr<const KQFileScripting::ScriptObjectSpecifier> ORVSlash::makeObjectSpecifier() const
{
    auto slash = model<SlashModel>();
    return slash
        ? placedInstanceSpecifier(*this, slash->parentLayerID(), slash->parentGroupID(), "scriptingSlashes")
        : nullptr;
}

ScriptValue ORVSlash::scriptingName() const
{
    auto slash = model<SlashModel>();
    return slash ? slash->name() : std::string();
}

void ORVSlash::setScriptingName(const ScriptValue& value)
{
    sealedInstanceRename<SlashModel>(*this, value);
}

ScriptValue ORVSlash::scriptingLinkedAcrossWeights() const
{
    auto slash = model<SlashModel>();
    return slash ? slash->linkedAcrossWeights() : true;
}

void ORVSlash::setScriptingLinkedAcrossWeights(const ScriptValue& value)
{
    sealedInstanceLink<SlashModel>(*this, value);
}

namespace {

// Indexed by key % 3, so the order must match each run of three names in the class table.
constexpr Weight slashWidthWeights[] = {Weight::regular, Weight::ultralight, Weight::black};

} // namespace

// Key 4, for example, is not below 3 and so picks the knockout, and 4 % 3 = 1 picks ultralight.
// Keys outside 0 to 5 are not checked for, so the class table must not register any.
ScriptValue ORVSlash::widthValue(int key) const
{
    auto slash = model<SlashModel>();
    if (!slash)
        return 0.0;
    const auto width = key < 3 ? slash->stroke().width() : slash->knockout().width();
    return width.value(slashWidthWeights[key % 3]);
}

void ORVSlash::setWidthValue(int key, const ScriptValue& value)
{
    // A width that is not finite would reach the model and break compiling and saving.
    const auto number = ScriptingValues::finiteNumber(value);
    // Only stroke widths insist on a number. A knockout width may arrive without one and is then
    // written as 0 further down, so the stroke branch alone may dereference the number
    // unconditionally.
    if (!number && key < 3) {
        reportScriptError(KQFileScripting::scriptValueErrorNumber, "A width must be a finite number.");
        return;
    }
    auto slash = requireModel<SlashModel>();
    if (!slash)
        return;
    const Weight weight = slashWidthWeights[key % 3];
    withScriptingEdit([&] {
        // Carries the three widths over and replaces just the one for the chosen weight: from
        // ultralight 1, regular 2 and black 3, setting black to 5 gives 1, 2 and 5.
        auto mark = [&](OrvaneCore::Weighted<double> width, double newValue) {
            auto changed = OrvaneCore::Weighted<double>(true, width.ultralight, width.regular, width.black);
            changed.storedValue(weight) = newValue;
            return changed;
        };
        if (key < 3) {
            auto stroke = slash->stroke();
            stroke.setWidth(mark(stroke.width(), *number));
            slash->setStroke(stroke);
        } else {
            auto knockout = slash->knockout();
            // Zero, negative and missing values all become 0: -4 is stored as 0, while 2.5 is
            // kept.
            knockout.setWidth(mark(knockout.width(), number && *number > 0 ? *number : 0.0));
            slash->setKnockout(knockout);
        }
    });
}

ScriptValue ORVSlash::widthVaries(int which) const
{
    auto slash = model<SlashModel>();
    if (!slash)
        return false;
    const auto width = which == 0 ? slash->stroke().width() : slash->knockout().width();
    // The comparison is exact, with regular as the reference: 2, 2, 2 does not vary, and 2, 2, 2.5
    // does.
    return width.ultralight != width.regular || width.black != width.regular;
}

// Adornments are deleted through ModelDeletion, whereas slashes below are deleted straight from
// the controller's collection. Both run inside the scripting edit opened by sealedInstanceRemove.
void removeAdornmentElement(std::int64_t index,
    const std::vector<std::shared_ptr<KQFileScripting::ScriptObject>>& list, ORVScriptingRegistry& registry)
{
    sealedInstanceRemove<AdornmentModel>(index, list, registry, "that adornment",
        [](OrvaneCore::OrvaneModelController& controller, const std::shared_ptr<AdornmentModel>& adornment) {
            ModelDeletion::deleteAdornment(controller, adornment);
        });
}

// The noun passed along is what the script's error names when the index is out of range or the
// element has no slash model behind it.
void removeSlashElement(std::int64_t index,
    const std::vector<std::shared_ptr<KQFileScripting::ScriptObject>>& list, ORVScriptingRegistry& registry)
{
    sealedInstanceRemove<SlashModel>(index, list, registry, "that slash",
        [](OrvaneCore::OrvaneModelController& controller, const std::shared_ptr<SlashModel>& slash) {
            controller.slashes()->deleteObject(slash);
        });
}

} // namespace OrvaneAppKit
