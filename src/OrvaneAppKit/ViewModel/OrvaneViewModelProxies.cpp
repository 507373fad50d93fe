// The view model's policy over proxies: which alternates a proxy reaches, which targets cannot
// lead back into the proxy's own variant, and the commands that insert and retarget proxies.
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "platform/foundation/UndoManager.h"

#include <algorithm>
#include <cmath>

namespace OrvaneAppKit {

using OrvaneCore::AlternateModel;
using OrvaneCore::ProxyModel;
using OrvaneCore::VariantModel;

namespace {

// A damaged document can nest a group in itself; walks stop after this many levels.
constexpr int maxNestingDepth = 64;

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

} // namespace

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
    if (targetVariant == host) {
        const auto siblings = proxyableSiblingAlternates(*alternate);
        return std::ranges::any_of(siblings, [&](const auto& each) { return each.get() == &target; });
    }
    return canInsertProxy(*targetVariant);
}

std::shared_ptr<ProxyModel> OrvaneViewModel::makeProxy(
    std::optional<KQFile::ModelID> targetID, std::optional<KQFile::ModelID> targetAlternateID)
{
    const auto layer = activeLayer();
    if (!layer)
        return nullptr;
    m_controller->pushChangeGroup();
    const auto proxy = m_controller->proxies()->newObject(std::nullopt, [&](ProxyModel& model) {
        model.setName("Proxy");
        model.setParentLayerID(layer->id());
        model.setZOrder(m_controller->nextTopZOrder());
        model.setTargetID(targetID);
        model.setTargetAlternateID(targetAlternateID);
    });
    if (auto* undo = m_controller->undoManager(); undo && undo->groupingLevel() > 0)
        undo->setActionName("Insert Proxy");
    m_controller->popChangeGroup();
    post(modelDidChange());
    return proxy;
}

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
    const bool storesAlternate = targetVariant == host || targetVariant->primaryAlternate().get() != &target;
    return makeProxy(targetVariant->id(), storesAlternate ? std::optional(target.id()) : std::nullopt);
}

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
    m_controller->pushChangeGroup();
    proxy.setTargetID(target.id());
    proxy.setTargetAlternateID(std::nullopt);
    m_controller->popChangeGroup();
    post(modelDidChange());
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
    m_controller->pushChangeGroup();
    proxy.setTargetID(targetVariant->id());
    proxy.setTargetAlternateID(storesAlternate ? std::optional(target.id()) : std::nullopt);
    m_controller->popChangeGroup();
    post(modelDidChange());
    return true;
}

} // namespace OrvaneAppKit
