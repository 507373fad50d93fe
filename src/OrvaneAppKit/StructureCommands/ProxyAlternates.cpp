/*
 * Builds an alternate that shows another one of the same variant through a proxy, and tells
 * whether an alternate still has that shape. Creation picks a source, compiles it only if it is to
 * be mirrored, then makes the alternate with its metrics, its layer and the proxy. The pristine
 * test works out the expected source and placement again with the same static helpers, so a change
 * to either helper alters both what is created and what counts as untouched. Nothing is stored to
 * mark an alternate as pristine.
 */
#include "OrvaneAppKit/StructureCommands/ProxyAlternates.h"

#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/VariantModel.h"

#include <algorithm>
#include <map>
#include <optional>

namespace OrvaneAppKit {

using OrvaneCore::AlternateDirection;
using OrvaneCore::AlternateModel;
using OrvaneCore::GuideLine;
using OrvaneCore::InstancePlacement;
using OrvaneCore::VariantModel;
using OrvaneCore::Weight;
using OrvaneCore::Weighted;

namespace {

// The x of the middle of everything the layers draw or erase at the weight; none without any.
std::optional<double> contentCentreX(const std::vector<OrvaneCore::CompiledSFLayer>& layers, Weight weight)
{
    // Outlines with no entry at the weight or with a null bounding box are skipped, so they
    // neither widen the box nor count as content. Boxes spanning x 10 to 30 and 50 to 90 unite to
    // 10 to 90 and give 50.
    platform::Rect box = platform::Rect::null();
    bool any = false;
    const auto unite = [&](const OrvaneCore::OutlinesByWeight& outlines) {
        const auto found = outlines.find(weight);
        if (found == outlines.end())
            return;
        const platform::Rect pathBox = found->second.pathBoundingBox();
        if (pathBox.isNull())
            return;
        box = any ? box.unionWith(pathBox) : pathBox;
        any = true;
    };
    for (const auto& layer : layers) {
        if (const auto* composite = std::get_if<OrvaneCore::CompositeLayer>(&layer)) {
            for (const auto& step : composite->steps)
                unite(step.pathsByWeight);
        } else {
            unite(std::get<OrvaneCore::CompiledLayer>(layer).pathsByWeight);
        }
    }
    if (!any)
        return std::nullopt;
    return box.midX();
}

// Written at each weight in turn: a per-weight value keeps each result, a linked one the last.
template<typename T, typename Mirror> Weighted<T> mirroredPerWeight(Weighted<T> value, Mirror&& mirror)
{
    // Reads come from an untouched copy, because a linked value shares one result between the
    // weights: read back from the value being written, 30 mirrored about 50 would become 70 and at
    // the next weight 30 again.
    const Weighted<T> source = value;
    for (Weight weight : OrvaneCore::allWeights)
        value.setValue(mirror(weight, source.value(weight)), weight);
    return value;
}

void copyMetrics(const AlternateModel& source, AlternateModel& alternate)
{
    alternate.setLeftMargin(source.leftMargin());
    alternate.setRightMargin(source.rightMargin());
    std::vector<GuideLine> guides = source.customGuides();
    // The copied guides get ids of their own, so that a guide here and the one it was copied from
    // stay distinct.
    for (GuideLine& guide : guides)
        guide.id = platform::UUID::random();
    alternate.setCustomGuides(guides);
    // Without a custom anchor in the source nothing is written, so the new alternate has no custom
    // anchor from here either.
    if (source.hasCustomRotationAnchor())
        alternate.setRotationAnchor(source.rotationAnchor());
}

// Every weight's mirror axis is the content centre there, else the middle of that weight's margins,
// so that margins, guides and the anchor of an empty source all turn about the same line.
void copyMirroredMetrics(const AlternateModel& source, const std::vector<OrvaneCore::CompiledSFLayer>& layers,
    AlternateModel& alternate)
{
    const Weighted<double> left = source.leftMargin();
    const Weighted<double> right = source.rightMargin();
    std::map<Weight, double> axis;
    for (Weight weight : OrvaneCore::allWeights)
        axis[weight] = contentCentreX(layers, weight).value_or(0.5 * (left[weight] + right[weight]));

    // Linked margins can't stay one number when the axes differ. With margins 0 and 100 and axes
    // 40, 50 and 55, the new left margin is -20, 0 and 10, so the result becomes variable even
    // though the source was not.
    const bool axesDiffer
        = axis[Weight::ultralight] != axis[Weight::regular] || axis[Weight::black] != axis[Weight::regular];
    const bool perWeight = left.isVariable() || right.isVariable() || axesDiffer;
    // A mirrored margin is derived from the opposite one, since the flip swaps the sides. Margins
    // 10 and 110 about a content centre of 50 become 2 * 50 - 110 = -10 on the left and 2 * 50 -
    // 10 = 90 on the right. About their own middle, 60, they would come out unchanged.
    const auto mirrored = [&](const Weighted<double>& opposite) {
        if (!perWeight)
            return Weighted<double>(2 * axis[Weight::regular] - opposite.regular);
        return Weighted<double>(true, 2 * axis[Weight::ultralight] - opposite.ultralight,
            2 * axis[Weight::regular] - opposite.regular, 2 * axis[Weight::black] - opposite.black);
    };
    alternate.setLeftMargin(mirrored(right));
    alternate.setRightMargin(mirrored(left));

    std::vector<GuideLine> guides = source.customGuides();
    for (GuideLine& guide : guides) {
        guide.id = platform::UUID::random();
        // Only vertical guides move, as a horizontal flip leaves y positions as they are.
        if (guide.axis == GuideLine::Axis::vertical)
            guide.positions = mirroredPerWeight(
                guide.positions, [&](Weight weight, double position) { return 2 * axis[weight] - position; });
    }
    alternate.setCustomGuides(guides);

    if (source.hasCustomRotationAnchor())
        alternate.setRotationAnchor(
            mirroredPerWeight(source.rotationAnchor(), [&](Weight weight, platform::Point anchor) {
                return platform::Point {2 * axis[weight] - anchor.x, anchor.y};
            }));
}

} // namespace

// Null when the variant has neither a default alternate of the wanted direction nor a primary one;
// both callers here check for that.
std::shared_ptr<AlternateModel> ProxyAlternates::sourceAlternate(
    const VariantModel& variant, AlternateDirection direction, const std::vector<std::string>& localeSet)
{
    const AlternateDirection shown = localeSet.empty() ? OrvaneCore::opposite(direction) : direction;
    if (auto found = variant.defaultAlternate(shown))
        return found;
    return variant.primaryAlternate();
}

// Decided by direction and locales alone, so a source reached through the fallback to the primary
// alternate is mirrored as well.
bool ProxyAlternates::mirrorsSource(AlternateDirection direction, const std::vector<std::string>& localeSet)
{
    return localeSet.empty() && direction != AlternateDirection::unspecified;
}

Weighted<InstancePlacement> ProxyAlternates::mirrorPlacement()
{
    InstancePlacement mirror = InstancePlacement::identity();
    mirror.flippedH = true;
    return Weighted<InstancePlacement>(mirror);
}

// Objects are made from the outside in, because the layer needs the alternate's id and the proxy
// needs the layer's. Both early returns come before anything is made, so a null result leaves the
// document unchanged.
std::shared_ptr<AlternateModel> ProxyAlternates::createAlternate(const std::shared_ptr<VariantModel>& variant,
    AlternateDirection direction, std::vector<std::string> localeSet)
{
    if (!variant)
        return nullptr;
    std::ranges::sort(localeSet);
    // Chosen before the new alternate exists, so that it can't be picked as its own source.
    const auto source = sourceAlternate(*variant, direction, localeSet);
    if (!source)
        return nullptr;
    const bool mirror = mirrorsSource(direction, localeSet);
    // The compiled content serves only to find the mirror axes, so a plain copy skips the compile.
    const auto compiled = mirror ? m_viewModel.previewCompile().compiledLayers(source).layers
                                 : std::vector<OrvaneCore::CompiledSFLayer> {};

    // The new alternate goes one above the highest sibling: orders 1 and 4 give 5. The search
    // starts from a sibling's own order and not from 0, so siblings that are all negative work
    // too, with -3 giving -2.
    std::optional<std::int64_t> top;
    for (const auto& sibling : variant->alternates())
        top = std::max(top.value_or(sibling->zOrder()), sibling->zOrder());

    const auto& controller = m_viewModel.controller();
    const auto alternate = controller->alternates()->newObject(std::nullopt, [&](AlternateModel& made) {
        made.setParentVariantID(variant->id());
        made.setZOrder(top ? *top + 1 : 1);
        made.setDirection(direction);
        made.setLocaleSet(localeSet);
        made.setBaseline(source->baseline());
        made.setCapline(source->capline());
        made.setMarginsLinkedAcrossWeights(source->marginsLinkedAcrossWeights());
        made.setRotationAnchorLinkedAcrossWeights(source->rotationAnchorLinkedAcrossWeights());
        if (mirror)
            copyMirroredMetrics(*source, compiled, made);
        else
            copyMetrics(*source, made);
    });
    const auto layer = controller->layers()->newObject(std::nullopt, [&](OrvaneCore::LayerModel& made) {
        made.setName("Symbol");
        made.setAlternateID(alternate->id());
        made.setZOrder(0);
        made.setRole(OrvaneCore::LayerRole::none);
        const auto colour = alternate->nextLayerColour();
        made.setColourRed(colour.red);
        made.setColourGreen(colour.green);
        made.setColourBlue(colour.blue);
    });
    controller->proxies()->newObject(std::nullopt, [&](OrvaneCore::ProxyModel& proxy) {
        proxy.setName("Proxy");
        proxy.setParentLayerID(layer->id());
        proxy.setTargetID(variant->id());
        // The proxy names the exact alternate as well as the variant, so it keeps showing this
        // source even if another alternate would be chosen later.
        proxy.setTargetAlternateID(source->id());
        if (mirror)
            proxy.setPlacement(mirrorPlacement());
    });
    return alternate;
}

// Looks at the layer, its children and the proxy only. Changed margins, guides, rotation anchor,
// layer name or colour don't make an alternate count as edited.
bool ProxyAlternates::isPristineAlternate(const AlternateModel& alternate)
{
    const auto variant = alternate.parentVariant();
    if (!variant || alternate.isPrimary())
        return false;
    const auto layers = alternate.orderedLayers();
    if (layers.size() != 1 || layers.front()->role() != OrvaneCore::LayerRole::none)
        return false;
    const auto& layer = *layers.front();
    if (!layer.childShapes().empty() || !layer.childGroups().empty() || !layer.childClips().empty()
        || !layer.childImages().empty() || !layer.childAdornments().empty() || !layer.childSlashes().empty())
        return false;
    const auto proxies = layer.childProxies();
    if (proxies.size() != 1)
        return false;
    const auto& proxy = *proxies.front();
    if (!proxy.layerOverrides().empty())
        return false;

    const auto localeSet = alternate.localeSet();
    // The source is worked out from the variant as it is now. An alternate made from the primary
    // one for want of an opposite default stops being pristine once such a default exists, as the
    // expected source is then a different one.
    const auto source = sourceAlternate(*variant, alternate.direction(), localeSet);
    if (!source)
        return false;
    // A proxy without a target alternate stands for its target's primary one. If nothing is found,
    // shown stays null and differs from the source, which is known to exist here.
    std::shared_ptr<AlternateModel> shown;
    if (proxy.targetAlternateID()) {
        shown = proxy.targetAlternate();
    } else if (const auto target = proxy.target()) {
        shown = target->primaryAlternate();
    }
    if (shown != source)
        return false;

    // Compared weight by weight, so a placement stored per weight still passes if its values all
    // equal the expected one.
    const auto expected = mirrorsSource(alternate.direction(), localeSet)
        ? mirrorPlacement()
        : Weighted(InstancePlacement::identity());
    const auto placement = proxy.placement();
    return std::ranges::all_of(
        OrvaneCore::allWeights, [&](Weight weight) { return placement[weight] == expected[weight]; });
}

} // namespace OrvaneAppKit
