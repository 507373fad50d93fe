// The commands that change a document's set of variants: listing, adding, reordering and deleting
// them, deleting alternates with everything on them, and finding the variants that proxy one.
#include "OrvaneAppKit/ViewModel/AdornmentSeedInsertion.h"
#include "OrvaneAppKit/ViewModel/AdornmentSeedLibrary.h"
#include "OrvaneAppKit/ViewModel/EnclosingLayer.h"
#include "OrvaneAppKit/ViewModel/LayerContentCopy.h"
#include "OrvaneAppKit/ViewModel/ModelDeletion.h"
#include "OrvaneAppKit/ViewModel/ModelObjectClone.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKit/ViewModel/UndoActionName.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/ImageModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "platform/foundation/UndoManager.h"

#include <algorithm>
#include <string>

namespace OrvaneAppKit {

using OrvaneCore::LayerModel;
using OrvaneCore::VariantModel;

namespace {

// Finds the layer's objects of one type through enclosingLayerOf and compares by address, so the
// layer passed in must be the very instance that lookup returns.
template<typename Model>
void deleteOwnedBy(
    const OrvaneCore::OrvaneModelController::Collection<Model>& collection, const LayerModel& layer)
{
    // Matches are gathered before the first deletion because deleting changes the collection being
    // walked. The shared pointers also keep each object alive until its turn.
    std::vector<std::shared_ptr<Model>> doomed;
    for (const auto& object : collection->all()) {
        if (enclosingLayerOf(*object).get() == &layer)
            doomed.push_back(object);
    }
    for (const auto& object : doomed)
        collection->deleteObject(object);
}

// The word carries no leading dot, as makeSeparateVariant puts it in front. Custom and blank share
// the fallback after the switch.
const char* suffixBase(OrvaneViewModel::NewVariantKind kind)
{
    switch (kind) {
    case OrvaneViewModel::NewVariantKind::badge:
        return "badge";
    case OrvaneViewModel::NewVariantKind::slash:
        return "slash";
    case OrvaneViewModel::NewVariantKind::enclosure:
        return "enclosure";
    case OrvaneViewModel::NewVariantKind::custom:
    case OrvaneViewModel::NewVariantKind::blank:
        break;
    }
    return "variant";
}

// The word a preset's layer is named with, before the preset's title.
const char* presetKindWord(OrvaneCore::AdornmentKind kind)
{
    switch (kind) {
    case OrvaneCore::AdornmentKind::badgePlate:
        return "Badge";
    case OrvaneCore::AdornmentKind::slash:
        return "Slash";
    case OrvaneCore::AdornmentKind::enclosure:
        break;
    }
    return "Enclosure";
}

} // namespace

// The primary variant comes first whatever its zOrder, and the others follow by rising zOrder.
// With a primary at 3 and separate variants at 2 and 1, the result is 3, 1, 2. The stable sort
// keeps variants of equal zOrder in the collection's order.
std::vector<std::shared_ptr<VariantModel>> OrvaneViewModel::orderedVariants() const
{
    std::vector<std::shared_ptr<VariantModel>> variants = m_controller->variants()->all();
    std::ranges::stable_sort(variants, [](const auto& a, const auto& b) {
        const bool aPrimary = a->role() == OrvaneCore::VariantRole::primary;
        const bool bPrimary = b->role() == OrvaneCore::VariantRole::primary;
        if (aPrimary == bPrimary)
            return a->zOrder() < b->zOrder();
        return aPrimary;
    });
    return variants;
}

// Stored suffixes start with a dot, so the comparison is made with one, but the result is returned
// without it. For the base "badge", with ".badge" and ".badge.2" taken, the result is "badge.3".
std::string OrvaneViewModel::uniqueVariantSuffix(std::string_view base) const
{
    std::unordered_set<std::string> taken;
    for (const auto& variant : m_controller->variants()->all())
        taken.insert(variant->nameSuffix());
    std::string plain = ".";
    plain += base;
    if (!taken.contains(plain))
        return std::string(base);
    // Numbering starts at 2 because the plain suffix counts as the first. The loop ends since only
    // finitely many suffixes are taken.
    for (std::int64_t number = 2;; ++number) {
        std::string numbered = plain;
        numbered += '.';
        numbered += std::to_string(number);
        if (!taken.contains(numbered))
            return numbered.substr(1);
    }
}

// Puts the new variant after all others by giving it a zOrder one above the highest. The search
// starts at 0, so the result is at least 1 even in an empty document. It opens no change group
// itself; addVariant and duplicateVariant call it with theirs open.
std::shared_ptr<VariantModel> OrvaneViewModel::makeSeparateVariant(
    std::string_view suffixBase, std::optional<OrvaneCore::VariantDirectionSetting> direction)
{
    std::int64_t top = 0;
    for (const auto& variant : m_controller->variants()->all())
        top = std::max(top, variant->zOrder());
    std::string suffix = ".";
    suffix += uniqueVariantSuffix(suffixBase);
    return m_controller->variants()->newObject(std::nullopt, [&](VariantModel& variant) {
        variant.setRole(OrvaneCore::VariantRole::separate);
        variant.setNameSuffix(suffix);
        variant.setZOrder(top + 1);
        if (direction)
            variant.setDirectionSetting(*direction);
    });
}

// Without a preset, the suffix, layer name and seed are chosen by the kind alone.
std::shared_ptr<VariantModel> OrvaneViewModel::addVariant(NewVariantKind kind, bool activate)
{
    return addVariant(kind, nullptr, activate);
}

// Builds the variant, its alternate, layers and proxy inside one change group. The active
// alternate is switched and the change signal sent only after the group has closed, when the
// variant is complete.
std::shared_ptr<VariantModel> OrvaneViewModel::addVariant(
    NewVariantKind kind, const AdornmentSeedLibrary::Preset* preset, bool activate)
{
    auto changeGroup = m_controller->openChangeGroup();
    // Either of these may be null. Without a primary alternate the metrics below are not copied,
    // and without a primary variant the proxy gets no target.
    const auto primary = primaryVariant();
    const auto primaryAlternate = primary ? primary->primaryAlternate() : nullptr;
    const auto variant
        = makeSeparateVariant(preset ? preset->nameWithoutPrefix() : suffixBase(kind), std::nullopt);
    const auto alternate = OrvaneCore::SampleSymbol::makePrimaryAlternate(*m_controller, *variant);
    // The new alternate takes over the primary's lines, margins and guides, so the proxied symbol
    // is placed against the same metrics.
    if (primaryAlternate) {
        alternate->setBaseline(primaryAlternate->baseline());
        alternate->setCapline(primaryAlternate->capline());
        alternate->setLeftMargin(primaryAlternate->leftMargin());
        alternate->setRightMargin(primaryAlternate->rightMargin());
        alternate->setCustomGuides(primaryAlternate->customGuides());
    }
    const auto addLayer = [&](std::string name, std::int64_t zOrder, OrvaneCore::LayerRole role) {
        return m_controller->layers()->newObject(std::nullopt, [&](LayerModel& layer) {
            layer.setName(std::move(name));
            layer.setZOrder(zOrder);
            layer.setRole(role);
            layer.setAlternateID(alternate->id());
            const auto colour = alternate->nextLayerColour();
            layer.setColourRed(colour.red);
            layer.setColourGreen(colour.green);
            layer.setColourBlue(colour.blue);
        });
    };
    // A preset's own URL wins, and the kind passed in then plays no part.
    const auto seedURL = [&](OrvaneCore::AdornmentKind seedKind) {
        return preset ? std::optional(preset->url) : AdornmentSeedLibrary::seedURL(seedKind);
    };
    // A preset layer is named by the preset's kind, not by the variant's. A slash preset titled
    // "Thin" gives "Slash Thin".
    const auto seedLayerName = [&](const char* plain) {
        if (!preset)
            return std::string(plain);
        std::string name(presetKindWord(preset->kind));
        name += ' ';
        name += preset->title();
        return name;
    };
    // A blank variant gets one empty layer and no proxy. The other kinds start from a "Symbol"
    // layer whose proxy shows the primary, and custom stops there.
    if (kind == NewVariantKind::blank) {
        addLayer("Layer 1", 0, OrvaneCore::LayerRole::none);
    } else {
        // An enclosure's symbol layer takes zOrder 1, which leaves 0 for the enclosure layer. For
        // badge and slash it is the other way round, with the symbol at 0 and their own layer at
        // 1.
        const auto symbolLayer
            = addLayer("Symbol", kind == NewVariantKind::enclosure ? 1 : 0, OrvaneCore::LayerRole::none);
        const auto proxy
            = m_controller->proxies()->newObject(std::nullopt, [&](OrvaneCore::ProxyModel& model) {
                  model.setName("Proxy");
                  model.setParentLayerID(symbolLayer->id());
                  model.setTargetID(primary ? std::optional(primary->id()) : std::nullopt);
              });
        if (kind == NewVariantKind::badge) {
            const auto layer = addLayer(seedLayerName("Badge"), 1, OrvaneCore::LayerRole::badge);
            insertAdornmentSeed(*this, seedURL(OrvaneCore::AdornmentKind::badgePlate),
                OrvaneCore::AdornmentKind::badgePlate, *layer);
        } else if (kind == NewVariantKind::slash) {
            const auto layer = addLayer(seedLayerName("Slash"), 1, OrvaneCore::LayerRole::slash);
            insertSlashSeed(*this, seedURL(OrvaneCore::AdornmentKind::slash), *layer);
        } else if (kind == NewVariantKind::enclosure && preset) {
            // Only a preset brings an enclosure layer. Its layout is applied last because it works
            // on the variant, the proxy and the symbol layer made above.
            const auto layer = addLayer(seedLayerName("Enclosure"), 0, OrvaneCore::LayerRole::enclosure);
            insertAdornmentSeed(*this, preset->url, OrvaneCore::AdornmentKind::enclosure, *layer);
            applySeedLayout(preset->url, *variant, *proxy, *symbolLayer);
        }
    }
    nameAction(*m_controller, "Add Variant");
    changeGroup.close();
    if (activate)
        setActiveAlternate(variant->primaryAlternate());
    m_modelDidChange.send();
    return variant;
}

// Copies the alternates with their layers, content and proxies into a new separate variant. A
// source without alternates returns null before the change group opens, so the document stays
// untouched.
std::shared_ptr<VariantModel> OrvaneViewModel::duplicateVariant(const VariantModel& source)
{
    const auto alternates = source.orderedAlternates();
    if (alternates.empty())
        return nullptr;
    // The dot is stripped because makeSeparateVariant adds one. Copying ".badge" gives
    // ".badge.copy", and copying it again gives ".badge.copy.2". The primary, or an empty suffix,
    // gives ".copy".
    std::string base(source.nameSuffix());
    if (base.starts_with('.'))
        base.erase(0, 1);
    if (source.role() != OrvaneCore::VariantRole::primary && !base.empty())
        base += ".copy";
    else
        base = "copy";
    auto changeGroup = m_controller->openChangeGroup();
    const auto variant = makeSeparateVariant(base, source.directionSetting());
    for (const auto& alternate : alternates) {
        // Each clone has its parent ID replaced, here and for the layers below; otherwise it would
        // still belong to the source. A clone that fails is skipped along with everything under
        // it, and the rest is still copied.
        const auto copy = cloneModelObject(m_controller->alternates(), *alternate,
            {{"parentVariantID", KQFile::ObjectValue(variant->id().stringValue())}});
        if (!copy)
            continue;
        for (const auto& layer : alternate->orderedLayers()) {
            const auto layerCopy = cloneModelObject(m_controller->layers(), *layer,
                {{"alternateID", KQFile::ObjectValue(copy->id().stringValue())}});
            if (!layerCopy)
                continue;
            copyLayerContent(*m_controller, *layer, {"parentLayerID", layerCopy->id(), true, 0});
            // The layer's proxies are cloned one by one, with the layer copy as parent and no
            // parent group.
            for (const auto& proxy : layer->childProxies()) {
                cloneModelObject(m_controller->proxies(), *proxy,
                    {{"parentLayerID", KQFile::ObjectValue(layerCopy->id().stringValue())},
                        {"parentGroupID", std::nullopt}});
            }
        }
    }
    nameAction(*m_controller, "Duplicate Variant");
    changeGroup.close();
    // The new variant has no primary alternate if none could be cloned, and then the active
    // alternate stays as it was.
    if (const auto alternate = variant->primaryAlternate())
        setActiveAlternate(alternate);
    m_modelDidChange.send();
    return variant;
}

// The position is an index into orderedVariants() with the moved variant taken out. Index 0
// belongs to the primary, so the primary cannot move and nothing can be put before it. False means
// that nothing was changed.
bool OrvaneViewModel::moveVariant(const VariantModel& variant, std::int64_t position)
{
    if (variant.role() == OrvaneCore::VariantRole::primary || position <= 0)
        return false;
    auto order = orderedVariants();
    const auto found = std::ranges::find_if(order, [&](const auto& each) { return each.get() == &variant; });
    if (found == order.end())
        return false;
    const auto oldIndex = static_cast<std::int64_t>(found - order.begin());
    // The pointer and the old index are taken before erase, which invalidates the iterator.
    const auto moved = *found;
    order.erase(found);
    // A position past the end is clamped. In primary, A, B, C, moving A to 9 leaves three entries
    // after the erase, so the target is 3 and the order becomes primary, B, C, A.
    const std::int64_t target = std::min(position, static_cast<std::int64_t>(order.size()));
    if (target == oldIndex)
        return false;
    order.insert(order.begin() + target, moved);
    auto changeGroup = m_controller->openChangeGroup();
    // Renumbering from 0 also closes gaps left by deletions. Variants already at their index are
    // not written, which keeps needless changes out of the group.
    for (std::size_t index = 0; index < order.size(); ++index) {
        if (order[index]->zOrder() != static_cast<std::int64_t>(index))
            order[index]->setZOrder(static_cast<std::int64_t>(index));
    }
    nameAction(*m_controller, "Reorder Variants");
    changeGroup.close();
    m_modelDidChange.send();
    return true;
}

// Null and the primary variant are ignored. The alternates are deleted before the variant, while
// they can still be listed from it.
void OrvaneViewModel::deleteVariant(const std::shared_ptr<VariantModel>& variant)
{
    if (!variant || variant->role() == OrvaneCore::VariantRole::primary)
        return;
    const auto active = activeAlternate();
    // This is worked out before the deletion, while the active alternate and its parent ID can
    // still be read.
    const bool heldActive = active && active->parentVariantID() == variant->id();
    auto changeGroup = m_controller->openChangeGroup();
    for (const auto& alternate : variant->orderedAlternates())
        deleteAlternate(alternate);
    m_controller->variants()->deleteObject(variant);
    nameAction(*m_controller, "Delete Variant");
    changeGroup.close();
    // Only if the active alternate went with the variant does the primary's take its place;
    // otherwise the user's choice is kept.
    if (heldActive) {
        if (const auto primary = primaryVariant(); primary && primary->primaryAlternate())
            setActiveAlternate(primary->primaryAlternate());
    }
    m_modelDidChange.send();
}

// Opens no change group and sends no change signal, so a caller has to do both, as deleteVariant
// does.
void OrvaneViewModel::deleteAlternate(const std::shared_ptr<OrvaneCore::AlternateModel>& alternate)
{
    if (!alternate)
        return;
    for (const auto& layer : alternate->orderedLayers()) {
        // Adornments and slashes go with their layer too: left behind they would be orphans that
        // no alternate shows and no command reaches.
        deleteOwnedBy(m_controller->proxies(), *layer);
        deleteOwnedBy(m_controller->images(), *layer);
        deleteOwnedBy(m_controller->shapes(), *layer);
        // An adornment takes its definition groups with it, which no layer owns.
        std::vector<std::shared_ptr<OrvaneCore::AdornmentModel>> adornments;
        // Adornments are gathered first for the same reason as in deleteOwnedBy, but are deleted
        // through ModelDeletion.
        for (const auto& adornment : m_controller->adornments()->all()) {
            if (enclosingLayerOf(*adornment).get() == layer.get())
                adornments.push_back(adornment);
        }
        for (const auto& adornment : adornments)
            ModelDeletion::deleteAdornment(*m_controller, adornment);
        deleteOwnedBy(m_controller->slashes(), *layer);
        deleteOwnedBy(m_controller->clipMasks(), *layer);
        // Groups go after the objects they may hold, and the layer goes last, since
        // enclosingLayerOf has to lead from each object to this layer.
        deleteOwnedBy(m_controller->groups(), *layer);
        m_controller->layers()->deleteObject(layer);
    }
    m_controller->alternates()->deleteObject(alternate);
}

// Finds direct dependants only, in the collection's order. If C proxies B and B proxies A, asking
// for A returns B but not C. Each dependant is listed once, however many proxies it has, and the
// variant itself is left out.
std::vector<std::shared_ptr<VariantModel>> OrvaneViewModel::variantsDependingOn(
    const VariantModel& variant) const
{
    std::vector<std::shared_ptr<VariantModel>> dependants;
    for (const auto& other : m_controller->variants()->all()) {
        if (other.get() == &variant)
            continue;
        const bool depends = std::ranges::any_of(m_controller->proxies()->all(), [&](const auto& proxy) {
            if (proxy->targetID() != variant.id())
                return false;
            // The proxy's owner is found by going up from its layer to the alternate and its
            // variant. A proxy for which a step is missing counts for no variant.
            const auto layer = enclosingLayerOf(*proxy);
            const auto alternate = layer ? layer->alternate() : nullptr;
            return alternate && alternate->parentVariantID() == other->id();
        });
        if (depends)
            dependants.push_back(other);
    }
    return dependants;
}

} // namespace OrvaneAppKit
