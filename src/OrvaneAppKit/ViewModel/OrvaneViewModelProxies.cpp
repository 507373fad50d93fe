// The view model's policy over proxies: which alternates a proxy reaches, which targets cannot
// lead back into the proxy's own variant, and the commands that insert and retarget proxies.
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/ViewModel/CommitDiscipline.h"
#include "OrvaneAppKit/ViewModel/DrawingAttributeSeed.h"
#include "OrvaneAppKit/ViewModel/InspectorEdits.h"
#include "OrvaneAppKit/ViewModel/LayerContentCopy.h"
#include "OrvaneAppKit/ViewModel/ModelObjectClone.h"
#include "OrvaneAppKit/ViewModel/NestingDepth.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneAppKit/ViewModel/WeightTransformBake.h"
#include "OrvaneCore/Compile/InstancePlacementOverrides.h"
#include "OrvaneCore/Compile/SymbolCompile.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "OrvaneCore/Shape/ShapeModel.h"
#include "platform/foundation/UndoManager.h"

#include <algorithm>
#include <cmath>

namespace OrvaneAppKit {

using OrvaneCore::AlternateModel;
using OrvaneCore::ProxyModel;
using OrvaneCore::VariantModel;

namespace {

// Finds the layer a proxy sits in, directly or by climbing its parent groups. The climb is
// bounded, so groups that contain each other end in null, as does a chain that reaches no layer.
std::shared_ptr<OrvaneCore::LayerModel> proxyLayer(const ProxyModel& proxy)
{
    if (auto layer = proxy.parentLayer())
        return layer;
    auto group = proxy.parentGroup();
    for (int depth = 0; group && depth < maxNestingDepth; ++depth) {
        if (auto layer = group->parentLayer())
            return layer;
        group = group->parentGroup();
    }
    return nullptr;
}

// An explicit alternate wins over the variant. With only a variant set, the proxy follows
// whichever alternate is primary at the time of the call. Null means that neither resolves.
std::shared_ptr<AlternateModel> resolvedTargetAlternate(const ProxyModel& proxy)
{
    if (auto alternate = proxy.targetAlternate())
        return alternate;
    const auto variant = proxy.target();
    return variant ? variant->primaryAlternate() : nullptr;
}

bool isIdentity(const OrvaneCore::InstancePlacement& placement)
{
    // Exact comparisons: a NaN counts as a change.
    return placement.scale == 1 && !placement.flippedH && placement.offsetX == 0 && placement.offsetY == 0
        && placement.rotation == 0;
}

bool isIdentity(const OrvaneCore::ProxyLayerOverride& override)
{
    return override.offsetX == 0 && override.offsetY == 0 && override.rotation == 0 && !override.flippedH
        && !override.flippedV;
}

// A proxy's new target is committed as every generic edit is: in one change group, then a text
// still being typed for the first time is redrawn, and with nothing selected or edited the shapes
// still being drawn take the drawing attributes again.
void commitRetarget(OrvaneViewModel& viewModel, const std::function<void()>& edit)
{
    auto engine = std::dynamic_pointer_cast<OrvaneLayoutEngine>(viewModel.engine());
    // With no layout engine there is no typed text or unfinished shape to look after, so the edit
    // only needs its change group.
    if (!engine) {
        viewModel.controller()->performChangeGroup(edit);
        return;
    }
    CommitDiscipline discipline(viewModel.controller(), engine, viewModel.modelDidChange());
    discipline.applyDrawingAttributesToProvisionalItems
        = [attributes = viewModel.drawingAttributes(), engine] {
              DrawingAttributeSeed(attributes, engine).applyDrawingAttributesToProvisionalItems();
          };
    discipline.applyInspectorEdit(std::nullopt, edit);
}

} // namespace

// Lists proxies layer by layer, those directly in a layer before those inside its groups. Links
// are matched by id against the controller's lists, so an object whose parent id matches nothing
// here is left out.
std::vector<std::shared_ptr<ProxyModel>> OrvaneViewModel::proxies(const AlternateModel& alternate) const
{
    std::vector<std::shared_ptr<ProxyModel>> found;
    const auto all = m_controller->proxies()->all();
    const auto groups = m_controller->groups()->all();
    for (const auto& layer : alternate.orderedLayers()) {
        for (const auto& proxy : all) {
            if (proxy->parentLayerID() == layer->id())
                found.push_back(proxy);
        }
        // Depth first through the layer's groups; a group is visited once even in a cyclic file.
        std::unordered_set<KQFile::ModelID> visited;
        // The lambda receives itself as an argument because it cannot name itself while its own
        // type is still being deduced.
        const auto collect = [&](const auto& self, const KQFile::ModelID& groupID, int depth) -> void {
            if (depth > maxNestingDepth || !visited.insert(groupID).second)
                return;
            for (const auto& proxy : all) {
                if (proxy->parentGroupID() == groupID)
                    found.push_back(proxy);
            }
            for (const auto& group : groups) {
                if (group->parentGroupID() == groupID)
                    self(self, group->id(), depth + 1);
            }
        };
        for (const auto& group : groups) {
            if (group->parentLayerID() == layer->id())
                collect(collect, group->id(), 0);
        }
    }
    return found;
}

// Follows proxies to their targets and returns the ids of all alternates found. The start is in
// the set from the outset, so callers that test for an id also get a match on the start itself. An
// explicit stack replaces recursion, and the visited set ends rings of proxies.
std::unordered_set<KQFile::ModelID> OrvaneViewModel::proxyReachableAlternateIDs(
    const AlternateModel& start) const
{
    std::unordered_set<KQFile::ModelID> visited {start.id()};
    std::vector<std::shared_ptr<AlternateModel>> stack;
    for (const auto& proxy : proxies(start)) {
        auto target = resolvedTargetAlternate(*proxy);
        if (target && !visited.contains(target->id()))
            stack.push_back(std::move(target));
    }
    while (!stack.empty()) {
        const auto alternate = stack.back();
        stack.pop_back();
        // The same alternate can be on the stack twice, because it is marked when popped and not
        // when pushed. If two proxies both aim at B, B is pushed twice and the second one is
        // skipped here.
        if (!visited.insert(alternate->id()).second)
            continue;
        for (const auto& proxy : proxies(*alternate)) {
            auto target = resolvedTargetAlternate(*proxy);
            if (target && !visited.contains(target->id()))
                stack.push_back(std::move(target));
        }
    }
    return visited;
}

// Offers the variants that a proxy inside the host may point at. A candidate is dropped when any
// of its alternates reaches any of the host's. If B holds a proxy to host A, and C one to B, both
// B and C are left out. The test covers the candidate's alternates together, not only its primary
// one.
std::vector<std::shared_ptr<VariantModel>> OrvaneViewModel::validProxyTargets(const VariantModel& host) const
{
    std::unordered_set<KQFile::ModelID> own;
    for (const auto& alternate : m_controller->alternates()->all()) {
        if (alternate->parentVariantID() == host.id())
            own.insert(alternate->id());
    }
    std::vector<std::shared_ptr<VariantModel>> valid;
    for (const auto& candidate : orderedVariants()) {
        if (candidate.get() == &host)
            continue;
        const bool leadsBack
            = std::ranges::any_of(candidate->orderedAlternates(), [&](const auto& alternate) {
                  const auto reached = proxyReachableAlternateIDs(*alternate);
                  return std::ranges::any_of(reached, [&](const auto& id) { return own.contains(id); });
              });
        if (!leadsBack)
            valid.push_back(candidate);
    }
    return valid;
}

// Within one variant the test is made per alternate: a sibling qualifies unless its proxies lead
// back to this one. The variant-wide test in validProxyTargets cannot serve here, as it leaves out
// the host itself.
std::vector<std::shared_ptr<AlternateModel>> OrvaneViewModel::proxyableSiblingAlternates(
    const AlternateModel& alternate) const
{
    std::vector<std::shared_ptr<AlternateModel>> siblings;
    const auto variant = alternate.parentVariant();
    if (!variant)
        return siblings;
    for (const auto& other : variant->orderedAlternates()) {
        if (other.get() == &alternate || proxyReachableAlternateIDs(*other).contains(alternate.id()))
            continue;
        siblings.push_back(other);
    }
    return siblings;
}

std::vector<std::shared_ptr<AlternateModel>> OrvaneViewModel::validSiblingTargets(
    const ProxyModel& proxy) const
{
    const auto layer = proxyLayer(proxy);
    const auto alternate = layer ? layer->alternate() : nullptr;
    if (!alternate)
        return {};
    return proxyableSiblingAlternates(*alternate);
}

// One weight that differs from identity is enough, in the placement or in any layer override.
// Overrides that are stored but hold identity values do not count.
bool OrvaneViewModel::proxyHasTransform(const ProxyModel& proxy)
{
    const auto placement = proxy.placement();
    for (const auto weight : OrvaneCore::allWeights) {
        if (!isIdentity(placement[weight]))
            return true;
    }
    for (const auto& [layer, override] : proxy.layerOverrides()) {
        for (const auto weight : OrvaneCore::allWeights) {
            if (!isIdentity(override[weight]))
                return true;
        }
    }
    return false;
}

// Judged from the variant of the active alternate, so the answer changes with the selection.
// Targets are matched by object address, not by id.
bool OrvaneViewModel::canInsertProxy(const VariantModel& target) const
{
    const auto alternate = activeAlternate();
    const auto host = alternate ? alternate->parentVariant() : nullptr;
    if (!host)
        return false;
    const auto valid = validProxyTargets(*host);
    return std::ranges::any_of(valid, [&](const auto& each) { return each.get() == &target; });
}

bool OrvaneViewModel::canInsertProxy(const AlternateModel& target) const
{
    const auto alternate = activeAlternate();
    const auto host = alternate ? alternate->parentVariant() : nullptr;
    const auto targetVariant = target.parentVariant();
    if (!host || !targetVariant)
        return false;
    // A target in the host variant is judged alternate by alternate. One in another variant is
    // judged by its variant as a whole, whichever alternate was asked for.
    if (targetVariant == host) {
        const auto siblings = proxyableSiblingAlternates(*alternate);
        return std::ranges::any_of(siblings, [&](const auto& each) { return each.get() == &target; });
    }
    return canInsertProxy(*targetVariant);
}

// Puts the new proxy on top of the active layer and returns null without one. It makes no check
// for proxies leading back, so callers must do that first. With both ids empty the proxy has no
// target yet.
std::shared_ptr<ProxyModel> OrvaneViewModel::makeProxy(
    std::optional<KQFile::ModelID> targetID, std::optional<KQFile::ModelID> targetAlternateID)
{
    const auto layer = activeLayer();
    if (!layer)
        return nullptr;
    auto changeGroup = m_controller->openChangeGroup();
    const auto proxy = m_controller->proxies()->newObject(std::nullopt, [&](ProxyModel& model) {
        model.setName("Proxy");
        model.setParentLayerID(layer->id());
        model.setZOrder(m_controller->nextTopZOrder());
        model.setTargetID(targetID);
        model.setTargetAlternateID(targetAlternateID);
    });
    // The action name is set while the change group is still open, and only if the undo manager
    // has a group to carry it. Listeners are told after the group has closed.
    if (auto* undo = m_controller->undoManager(); undo && undo->groupingLevel() > 0)
        undo->setActionName("Insert Proxy");
    changeGroup.close();
    m_modelDidChange.send();
    return proxy;
}

// A null target means the primary variant. When the host is itself the primary variant, the proxy
// is inserted without a target, to be given one later. A default target goes through the same
// check as a chosen one, so this can still return null.
std::shared_ptr<ProxyModel> OrvaneViewModel::insertProxyObject(const std::shared_ptr<VariantModel>& target)
{
    const auto alternate = activeAlternate();
    const auto host = alternate ? alternate->parentVariant() : nullptr;
    if (!host)
        return nullptr;
    std::shared_ptr<VariantModel> chosen = target;
    if (!chosen) {
        chosen = primaryVariant();
        if (chosen == host)
            chosen = nullptr;
    }
    // A target that leads back into this variant would make the symbol draw itself without end.
    if (chosen && !canInsertProxy(*chosen))
        return nullptr;
    return makeProxy(chosen ? std::optional(chosen->id()) : std::nullopt, std::nullopt);
}

std::shared_ptr<ProxyModel> OrvaneViewModel::insertProxyObject(const AlternateModel& target)
{
    const auto alternate = activeAlternate();
    const auto host = alternate ? alternate->parentVariant() : nullptr;
    const auto targetVariant = target.parentVariant();
    if (!host || !targetVariant || !canInsertProxy(target))
        return nullptr;
    // The alternate's id is stored for a sibling, or for an alternate that is not its variant's
    // primary one. Otherwise only the variant is stored, and resolvedTargetAlternate follows the
    // primary alternate even if that later changes.
    const bool storesAlternate = targetVariant == host || targetVariant->primaryAlternate().get() != &target;
    return makeProxy(targetVariant->id(), storesAlternate ? std::optional(target.id()) : std::nullopt);
}

// The host is the variant that holds the proxy, not the active one as for insertion. A proxy with
// no layer, alternate or variant above it cannot be retargeted.
bool OrvaneViewModel::retargetProxy(ProxyModel& proxy, const VariantModel& target)
{
    const auto layer = proxyLayer(proxy);
    const auto alternate = layer ? layer->alternate() : nullptr;
    const auto host = alternate ? alternate->parentVariant() : nullptr;
    if (!host)
        return false;
    const auto valid = validProxyTargets(*host);
    if (std::ranges::none_of(valid, [&](const auto& each) { return each.get() == &target; }))
        return false;
    commitRetarget(*this, [&] { InspectorEdits::retargetProxy(proxy, target); });
    m_modelDidChange.send();
    return true;
}

bool OrvaneViewModel::retargetProxy(ProxyModel& proxy, const AlternateModel& target)
{
    const auto targetVariant = target.parentVariant();
    const auto layer = proxyLayer(proxy);
    const auto alternate = layer ? layer->alternate() : nullptr;
    const auto host = alternate ? alternate->parentVariant() : nullptr;
    if (!targetVariant || !host)
        return false;
    // The same split as in canInsertProxy: siblings are judged per alternate, other variants as a
    // whole.
    if (targetVariant == host) {
        const auto siblings = proxyableSiblingAlternates(*alternate);
        if (std::ranges::none_of(siblings, [&](const auto& each) { return each.get() == &target; }))
            return false;
    } else {
        const auto valid = validProxyTargets(*host);
        if (std::ranges::none_of(valid, [&](const auto& each) { return each == targetVariant; }))
            return false;
    }
    const bool storesAlternate = targetVariant == host || targetVariant->primaryAlternate().get() != &target;
    commitRetarget(*this, [&] {
        // Both ids change in one edit. An old alternate id left behind would win in
        // resolvedTargetAlternate and keep the proxy on its former target.
        proxy.setTargetID(targetVariant->id());
        proxy.setTargetAlternateID(storesAlternate ? std::optional(target.id()) : std::nullopt);
    });
    m_modelDidChange.send();
    return true;
}

namespace {

using OrvaneCore::Weight;
using platform::Point;

// What the target's visible layers look like as compiled: each layer's content centre per weight,
// and the Regular centre of all of them together, about which the placement mirrors and turns.
struct TargetCentres {
    std::unordered_map<KQFile::ModelID, std::map<Weight, Point>> layers;
    Point reference;

    // Falls back to the origin for a layer or weight with no entry. Hidden layers are among these,
    // since measureTarget skips them.
    Point layer(const KQFile::ModelID& id, Weight weight) const
    {
        const auto found = layers.find(id);
        if (found == layers.end())
            return {};
        const auto atWeight = found->second.find(weight);
        return atWeight == found->second.end() ? Point {} : atWeight->second;
    }
};

// Compiles the target's visible layers to find the centres that detachProxy mirrors and turns
// about. The transform table must be filled before any layer is compiled, because the transform
// callback reads it.
TargetCentres measureTarget(OrvaneViewModel& viewModel, const AlternateModel& target)
{
    const auto layers = target.orderedLayers();
    WeightTransforms table;
    for (const auto& layer : layers) {
        for (const auto weight : OrvaneCore::allWeights)
            viewModel.collectContainerTransforms(
                *layer, platform::AffineTransform::identity(), weight, table);
    }
    // A shape the walk did not reach is compiled with identity, so its stored coordinates are used
    // as they are.
    const auto transform = [&table](const OrvaneCore::ShapeModel& shape, Weight weight) {
        const auto found = table.find(shape.id());
        if (found == table.end())
            return platform::AffineTransform::identity();
        const auto atWeight = found->second.find(weight);
        return atWeight == found->second.end() ? platform::AffineTransform::identity() : atWeight->second;
    };
    const auto outline = [&viewModel](const OrvaneCore::ShapeModel& shape, Weight weight) {
        return viewModel.previewCompile().textOutline(shape, weight);
    };
    TargetCentres centres;
    std::vector<OrvaneCore::CompiledSFLayer> all;
    for (const auto& layer : layers) {
        if (!layer->isVisible())
            continue;
        const OrvaneCore::SFSymbolCompiler compiler(OrvaneCore::FixedSampleStroker(12, 3, 3));
        std::vector<std::string> warnings;
        auto compiled = OrvaneCore::compileLayer(compiler, *layer, transform, outline, warnings);
        // The layer's centres are taken before the next statement moves its compiled parts into
        // the common list. That list then gives one reference centre for all visible layers
        // together.
        centres.layers.emplace(layer->id(), OrvaneCore::contentCentresByWeight(compiled));
        all.insert(
            all.end(), std::make_move_iterator(compiled.begin()), std::make_move_iterator(compiled.end()));
    }
    centres.reference = OrvaneCore::instanceReferenceCentre(all);
    return centres;
}

// The rotation by `inner` about p followed by the rotation by `outer` about q, as one rotation
// about its fixed point; q itself when the two cancel.
Point combinedRotationCentre(Point p, double inner, Point q, double outer)
{
    const double theta = inner + outer;
    const double oneMinusCos = 1 - std::cos(theta);
    // The divisor below is 2(1 - cos theta), which goes to zero when the angles cancel or add up
    // to a full turn. A turn that small has no usable fixed point.
    if (std::abs(2 * oneMinusCos) <= 1e-9)
        return q;
    const auto rotate = [](double angle, Point v) {
        return Point {
            std::cos(angle) * v.x - std::sin(angle) * v.y, std::sin(angle) * v.x + std::cos(angle) * v.y};
    };
    const Point turnedP = rotate(inner, p);
    const Point step = rotate(outer, {p.x - turnedP.x, p.y - turnedP.y});
    const Point turnedQ = rotate(outer, q);
    const Point t {step.x + q.x - turnedQ.x, step.y + q.y - turnedQ.y};
    const double sinTheta = std::sin(theta);
    return {(oneMinusCos * t.x - sinTheta * t.y) / (2 * oneMinusCos),
        (oneMinusCos * t.y + sinTheta * t.x) / (2 * oneMinusCos)};
}

// The body writes a different value for each weight, so the link is switched off while it runs and
// the former setting is put back afterwards.
template<class Body> void unlinkedWhile(OrvaneCore::GroupModel& group, Body&& body)
{
    const bool linked = group.linkGeometryAcrossWeights();
    group.setLinkGeometryAcrossWeights(false);
    body();
    group.setLinkGeometryAcrossWeightsFlag(linked);
}

} // namespace

// Replaces a proxy with copies of its target's layers, one group per layer, in the proxy's own
// parent. With applyTransform the placement and layer overrides go into the copies; without it the
// content keeps the target's coordinates. False means nothing was changed: the target or the
// proxy's own alternate could not be found, or they are the same alternate.
bool OrvaneViewModel::detachProxy(ProxyModel& proxy, bool applyTransform)
{
    const auto target = resolvedTargetAlternate(proxy);
    if (!target)
        return false;
    const auto layer = proxyLayer(proxy);
    const auto own = layer ? layer->alternate() : nullptr;
    if (!own || own == target)
        return false;
    const auto placement = proxy.placement();
    // Without applyTransform the overrides stay empty, so each layer falls back to identity below,
    // and the costly compile of the target is skipped.
    const auto overrides = applyTransform ? proxy.layerOverrides() : ProxyModel::LayerOverrides {};
    const auto targetLayers = target->orderedLayers();
    const auto parentLayerID = proxy.parentLayerID();
    const auto parentGroupID = proxy.parentGroupID();
    const auto zOrder = proxy.zOrder();
    const auto centres = applyTransform ? measureTarget(*this, *target) : TargetCentres {};
    const auto scale = [&](Weight weight) { return applyTransform ? placement[weight].scale : 1.0; };
    // Where the target's reference centre ends up after scale and offset. A centre of (10, 20)
    // with scale 2 and offset (5, 0) lands at (25, 40).
    const auto placedReference = [&](Weight weight) {
        const auto& each = placement[weight];
        return Point {scale(weight) * centres.reference.x + each.offsetX,
            scale(weight) * centres.reference.y + each.offsetY};
    };

    auto changeGroup = m_controller->openChangeGroup();
    for (std::size_t index = 0; index < targetLayers.size(); ++index) {
        const auto& source = *targetLayers[index];
        // Overrides are keyed by the text form of the layer id. A layer without one gets identity
        // at each weight.
        const auto found = overrides.find(source.id().stringValue());
        const auto override = found != overrides.end() ? found->second
                                                       : OrvaneCore::Weighted<OrvaneCore::ProxyLayerOverride>(
                                                           OrvaneCore::ProxyLayerOverride::identity());
        const auto group
            = m_controller->groups()->newObject(std::nullopt, [&](OrvaneCore::GroupModel& model) {
                  model.setName(source.name());
                  model.setParentLayerID(parentLayerID);
                  model.setParentGroupID(parentGroupID);
                  // Successive layers take successive positions from the proxy's own, which keeps
                  // the target's layer order: a proxy at 7 with three layers gives groups at 7, 8
                  // and 9.
                  model.setZOrder(zOrder + static_cast<std::int64_t>(index));
                  model.setLocked(source.isLocked());
                  model.setLinkGeometryAcrossWeightsFlag(true);
              });
        copyLayerContent(*m_controller, source, {"parentGroupID", group->id(), true, 0});
        // Proxies at the top of the layer come along with their own placements; the bake below
        // scales them with the rest of the content while the group carries the translation.
        for (const auto& nested : source.childProxies()) {
            // The clone's layer id is cleared as its group id is set. Otherwise it would belong to
            // both the source layer and the new group.
            cloneModelObject(m_controller->proxies(), *nested,
                {{"parentGroupID", KQFile::ObjectValue(group->id().stringValue())},
                    {"parentLayerID", std::nullopt}});
        }
        if (!applyTransform)
            continue;

        WeightTransformBake bake;
        for (const auto weight : OrvaneCore::allWeights) {
            // A point x goes to s(x + override) + placement, so the override's offset is scaled
            // but the placement's is not. With scale 2, override 3 and placement 10, the baked
            // offset is 16.
            const double s = scale(weight);
            bake.transform[weight] = {s,
                {s * override[weight].offsetX + placement[weight].offsetX,
                    s * override[weight].offsetY + placement[weight].offsetY}};
        }
        bake.presentationWeight = m_presentation.presentation().weight;
        bake.bakeGroup(*group, true);

        // The layer's content centre under the same mapping as the bake. A centre at 4 with scale
        // 2, override 3 and placement 10 lands at 8 + 6 + 10 = 24.
        const auto placedLayerCentre = [&](Weight weight) {
            const auto centre = centres.layer(source.id(), weight);
            const double s = scale(weight);
            return Point {s * centre.x + s * override[weight].offsetX + placement[weight].offsetX,
                s * centre.y + s * override[weight].offsetY + placement[weight].offsetY};
        };
        const auto anyWeight = [](auto&& test) { return std::ranges::any_of(OrvaneCore::allWeights, test); };
        // A layer flip set at any weight is applied at all of them, so the sign of the scale
        // agrees across weights.
        const bool flipsH = anyWeight([&](Weight weight) { return override[weight].flippedH; });
        const bool flipsV = anyWeight([&](Weight weight) { return override[weight].flippedV; });
        if (flipsH || flipsV) {
            unlinkedWhile(*group, [&] {
                for (const auto weight : OrvaneCore::allWeights) {
                    const auto centre = placedLayerCentre(weight);
                    const auto offset = group->offset(weight);
                    group->setScaleOnly({flipsH ? -1.0 : 1.0, flipsV ? -1.0 : 1.0}, weight);
                    // Mirroring x + offset about c gives -x + (2c - offset). With c = 24 and
                    // offset 16 the new offset is 32, and baked content at 8, which showed at 24,
                    // stays there. The scale is replaced and not multiplied, as the bake has
                    // already put the size into the content.
                    group->setOffsetOnly({flipsH ? 2 * centre.x - offset.x : offset.x,
                                             flipsV ? 2 * centre.y - offset.y : offset.y},
                        weight);
                }
            });
        }
        // The mirror of the whole instance comes after the layer flips and acts on their result,
        // so it negates the current width scale. A layer flipped by both ends with a positive
        // scale again. Only the weights that ask for it are mirrored here.
        if (anyWeight([&](Weight weight) { return placement[weight].flippedH; })) {
            unlinkedWhile(*group, [&] {
                for (const auto weight : OrvaneCore::allWeights) {
                    if (!placement[weight].flippedH)
                        continue;
                    const auto size = group->scale(weight);
                    const auto offset = group->offset(weight);
                    group->setScaleOnly({-size.width, size.height}, weight);
                    // The mirror is about the reference centre shared by all layers, so the layers
                    // also trade sides. With that centre at 30, an offset of 32 becomes 28.
                    group->setOffsetOnly({2 * placedReference(weight).x - offset.x, offset.y}, weight);
                }
            });
        }
        const bool turns = anyWeight([&](Weight weight) {
            return std::abs(placement[weight].rotation) > 1e-12
                || std::abs(override[weight].rotation) > 1e-12;
        });
        // Turns come last because a container's rotation applies after its offset and scale, as in
        // containerMatrix. The flips above must therefore have settled both.
        if (turns) {
            unlinkedWhile(*group, [&] {
                for (const auto weight : OrvaneCore::allWeights) {
                    auto transform = group->transform(weight);
                    transform.rotation = placement[weight].rotation + override[weight].rotation;
                    // A group holds one rotation, so the layer's turn about its own centre and the
                    // instance's turn about the shared centre are merged into one. Only the angle
                    // and the centre change; any shear in the transform is kept.
                    transform.center = combinedRotationCentre(placedLayerCentre(weight),
                        override[weight].rotation, placedReference(weight), placement[weight].rotation);
                    group->setTransform(transform, weight);
                }
            });
        }
    }
    // The proxy goes last, in the same change group as the copies, so the replacement is one edit.
    // It must be owned by a shared pointer for shared_from_this to work, and the caller should not
    // use it after a true result.
    m_controller->proxies()->deleteObject(std::static_pointer_cast<ProxyModel>(proxy.shared_from_this()));
    if (auto* undo = m_controller->undoManager(); undo && undo->groupingLevel() > 0)
        undo->setActionName("Detach Proxy");
    changeGroup.close();
    m_modelDidChange.send();
    return true;
}

} // namespace OrvaneAppKit
