// The proxy target row of the geometry pane: what the one selected proxy shows (its identifier and
// title), a token that changes whenever the menu of places it may show changes, and retargeting.
#include "OrvaneAppKit/Inspection/ProxyTargetKeys.h"
#include "OrvaneAppKit/Inspection/SelectionFacetTables.h"
#include "OrvaneAppKit/Inspection/SelectionProxy.h"
#include "OrvaneAppKit/Inspection/SelectionTargets.h"
#include "OrvaneAppKit/StructureCommands/AlternateChangePlan.h"
#include "OrvaneAppKit/ViewModel/DetachSelection.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/VariantModel.h"

namespace OrvaneAppKit::SelectionFacetTables {

namespace {

// The gate of all three keys: it gives null unless exactly one item is selected and that item
// detaches as a proxy. The readings then turn empty and the write does nothing.
std::shared_ptr<OrvaneCore::ProxyModel> selectedProxy(const OrvaneViewModel& viewModel)
{
    // Only a lone selected item detaches; the refresh's own walk of the selection says so at once.
    if (SelectionTargets::sharedSelectedItems(viewModel)->size() != 1)
        return nullptr;
    // What proxy() returns is a pointer to a shared pointer, so the detach result is held in a
    // local until that shared pointer has been copied out.
    const auto detach = viewModel.detachSelection();
    const auto* proxy = detach ? detach->proxy() : nullptr;
    return proxy ? *proxy : nullptr;
}

// Joins the document's symbol name and the variant's suffix: "bell" and ".fill" give "bell.fill".
// Without a loaded document the suffix stands alone.
std::string variantDisplayName(const OrvaneViewModel& viewModel, const OrvaneCore::VariantModel& variant)
{
    auto document = viewModel.controller()->documentIfLoaded();
    return (document ? document->symbolName() : std::string()) + variant.nameSuffix();
}

// Pairs the identifier with the name so that the token changes both when an alternate is renamed
// and when another takes its place under the same name.
std::string alternateEntry(const OrvaneCore::AlternateModel& alternate)
{
    return alternate.id().stringValue() + "=" + alternateDisplayName(alternate);
}

// Spells out the menu's content as one string, so that a refresh finds a change by plain
// comparison. One sibling and one variant with two alternates give
// "own[a1=Regular]|v2bell.fill[a3=Regular,a4=Small]". Names are not escaped, so the token serves
// for comparing and cannot be split back reliably.
std::string menuToken(const OrvaneViewModel& viewModel)
{
    const auto proxy = selectedProxy(viewModel);
    // Climbs from the proxy to the variant that contains it, and a missing step makes all later
    // ones null. The one test of the variant therefore covers the whole chain. Its empty result
    // differs from "own[]|", which stands for a proxy that has nowhere to point.
    const auto layer = proxy ? proxy->owningLayer() : nullptr;
    const auto alternate = layer ? layer->alternate() : nullptr;
    const auto variant = alternate ? alternate->parentVariant() : nullptr;
    if (!variant)
        return {};
    std::string own;
    for (const auto& sibling : viewModel.proxyableSiblingAlternates(*alternate)) {
        // An entry holds at least its "=", so own is empty only before the first one.
        if (!own.empty())
            own += ',';
        own += alternateEntry(*sibling);
    }
    std::string variants;
    bool first = true;
    for (const auto& target : viewModel.validProxyTargets(*variant)) {
        if (!first)
            variants += '|';
        first = false;
        variants += target->id().stringValue() + variantDisplayName(viewModel, *target) + "[";
        bool firstAlternate = true;
        // The alternates are written in their order, so reordering them changes the token too.
        for (const auto& each : target->orderedAlternates()) {
            if (!firstAlternate)
                variants += ',';
            firstAlternate = false;
            variants += alternateEntry(*each);
        }
        variants += ']';
    }
    return "own[" + own + "]|" + variants;
}

} // namespace

// Only the identifier can be written, and its key carries the name of the undo step, which
// SelectionProxy::setValue applies after the setter has run.
const SelectionFacetTable& proxyTargetFacets()
{
    static const SelectionFacetTable table {
        {ProxyTargetKeys::proxyTargetID,
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 const auto proxy = selectedProxy(viewModel);
                 if (!proxy)
                     return "";
                 // The alternate is asked for first because it is the narrower target; the
                 // variant's identifier is given only when no alternate is set.
                 if (auto alternate = proxy->targetAlternate())
                     return alternate->id().stringValue();
                 if (auto variant = proxy->target())
                     return variant->id().stringValue();
                 return "";
             },
                [](OrvaneViewModel& viewModel, const InspectorValue& value) {
                    const auto proxy = selectedProxy(viewModel);
                    const auto* wanted = value.text();
                    if (!proxy || !wanted)
                        return;
                    const auto& controller = *viewModel.controller();
                    bool found = false;
                    // Identifiers are compared in the text form the reading gives out, alternates
                    // before variants as there. The loop ends right after the edit, so it does not
                    // go on over a list that the edit may have changed. An identifier found in
                    // neither list changes nothing.
                    for (const auto& alternate : controller.alternates()->all()) {
                        if (alternate->id().stringValue() == *wanted) {
                            viewModel.retargetProxy(*proxy, *alternate);
                            found = true;
                            break;
                        }
                    }
                    // The break above leaves only its own loop, so this flag keeps a proxy just
                    // pointed at an alternate from being matched against the variants too.
                    if (!found) {
                        for (const auto& variant : controller.variants()->all()) {
                            if (variant->id().stringValue() == *wanted) {
                                viewModel.retargetProxy(*proxy, *variant);
                                break;
                            }
                        }
                    }
                },
                std::nullopt}},
        {ProxyTargetKeys::proxyTargetDisplayName,
            {[](OrvaneViewModel& viewModel) -> InspectorValue {
                 const auto proxy = selectedProxy(viewModel);
                 const auto variant = proxy ? proxy->target() : nullptr;
                 if (!variant)
                     return "";
                 auto name = variantDisplayName(viewModel, *variant);
                 // The alternate is named only where the variant has several to tell apart, as in
                 // "bell.fill ▸ Small". A proxy aimed at the variant as a whole has no alternate
                 // of its own, so the primary one is named.
                 if (variant->hasMultipleAlternates()) {
                     auto shown = proxy->targetAlternate();
                     if (!shown)
                         shown = variant->primaryAlternate();
                     if (shown)
                         name += " \u25b8 " + alternateDisplayName(*shown);
                 }
                 return name;
             },
                {}, std::nullopt}},
        {ProxyTargetKeys::proxyTargetMenuToken,
            {[](OrvaneViewModel& viewModel) -> InspectorValue { return menuToken(viewModel); }, {},
                std::nullopt}},
    };
    return table;
}

} // namespace OrvaneAppKit::SelectionFacetTables
