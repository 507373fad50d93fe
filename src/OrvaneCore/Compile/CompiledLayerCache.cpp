#include "OrvaneCore/Compile/CompiledLayerCache.h"

#include <utility>

namespace OrvaneCore {

namespace {

bool sameNodes(const std::vector<SnapshotNode>& now, const std::vector<SnapshotNode>& before);

bool sameGroup(const SnapshotGroup* now, const SnapshotGroup* before)
{
    if (now == before)
        return true;
    if (!now || !before)
        return false;
    return now->id == before->id && now->name == before->name && now->unit == before->unit
        && sameNodes(now->children, before->children);
}

bool sameNode(const SnapshotNode& now, const SnapshotNode& before)
{
    if (now.kind() != before.kind())
        return false;
    switch (now.kind()) {
    case SnapshotNode::Kind::shape:
        // A capture shares a shape only while it is unchanged; anything else is captured anew.
        return now.as<SnapshotShape>() == before.as<SnapshotShape>();
    case SnapshotNode::Kind::group:
        return sameGroup(now.as<SnapshotGroup>(), before.as<SnapshotGroup>());
    case SnapshotNode::Kind::clip: {
        const SnapshotClip* clip = now.as<SnapshotClip>();
        const SnapshotClip* other = before.as<SnapshotClip>();
        return clip == other
            || (clip && other && clip->id == other->id && clip->unit == other->unit
                && clip->mask == other->mask && clip->maskNotes == other->maskNotes
                && sameNodes(clip->content, other->content));
    }
    case SnapshotNode::Kind::adornment: {
        const SnapshotAdornment* adornment = now.as<SnapshotAdornment>();
        const SnapshotAdornment* other = before.as<SnapshotAdornment>();
        return adornment == other
            || (adornment && other && adornment->name == other->name
                && adornment->placement == other->placement
                && sameGroup(adornment->definition.get(), other->definition.get()));
    }
    case SnapshotNode::Kind::proxy:
    case SnapshotNode::Kind::slash:
        break;
    }
    return false;
}

bool sameNodes(const std::vector<SnapshotNode>& now, const std::vector<SnapshotNode>& before)
{
    if (now.size() != before.size())
        return false;
    for (std::size_t index = 0; index < now.size(); ++index) {
        if (!sameNode(now[index], before[index]))
            return false;
    }
    return true;
}

bool sameContent(const SnapshotLayer& now, const SnapshotLayer& before)
{
    return now.id == before.id && now.name == before.name && now.role == before.role
        && now.compositePaint == before.compositePaint
        && now.animateContentsTogether == before.animateContentsTogether
        && sameNodes(now.children, before.children);
}

// Whether the nodes hold no proxy and no slash at any depth; the shapes themselves are not read.
bool keepableNodes(const std::vector<SnapshotNode>& nodes)
{
    for (const SnapshotNode& node : nodes) {
        switch (node.kind()) {
        case SnapshotNode::Kind::shape:
            break;
        case SnapshotNode::Kind::group:
            if (!keepableNodes(node.as<SnapshotGroup>()->children))
                return false;
            break;
        case SnapshotNode::Kind::clip:
            if (!keepableNodes(node.as<SnapshotClip>()->content))
                return false;
            break;
        case SnapshotNode::Kind::adornment: {
            const auto* adornment = node.as<SnapshotAdornment>();
            if (adornment->definition && !keepableNodes(adornment->definition->children))
                return false;
            break;
        }
        case SnapshotNode::Kind::proxy:
        case SnapshotNode::Kind::slash:
            return false;
        }
    }
    return true;
}

// Whether the nodes hold no adornment at any depth; the shapes themselves are not read.
bool noAdornments(const std::vector<SnapshotNode>& nodes)
{
    for (const SnapshotNode& node : nodes) {
        switch (node.kind()) {
        case SnapshotNode::Kind::group:
            if (!noAdornments(node.as<SnapshotGroup>()->children))
                return false;
            break;
        case SnapshotNode::Kind::clip:
            if (!noAdornments(node.as<SnapshotClip>()->content))
                return false;
            break;
        case SnapshotNode::Kind::adornment:
            return false;
        case SnapshotNode::Kind::shape:
        case SnapshotNode::Kind::proxy:
        case SnapshotNode::Kind::slash:
            break;
        }
    }
    return true;
}

bool sameShapeNodes(const std::vector<SnapshotNode>& now, const std::vector<SnapshotNode>& before)
{
    if (now.size() != before.size())
        return false;
    for (std::size_t index = 0; index < now.size(); ++index) {
        const SnapshotNode& node = now[index];
        const SnapshotNode& other = before[index];
        if (node.kind() != other.kind())
            return false;
        switch (node.kind()) {
        case SnapshotNode::Kind::shape: {
            // Shapes shared by the captures are not read.
            const auto* shape = node.as<SnapshotShape>();
            const auto* otherShape = other.as<SnapshotShape>();
            if (shape != otherShape && !(shape->id == otherShape->id))
                return false;
            break;
        }
        case SnapshotNode::Kind::group:
            if (!sameShapeNodes(node.as<SnapshotGroup>()->children, other.as<SnapshotGroup>()->children))
                return false;
            break;
        case SnapshotNode::Kind::clip:
            if (!sameShapeNodes(node.as<SnapshotClip>()->content, other.as<SnapshotClip>()->content))
                return false;
            break;
        case SnapshotNode::Kind::adornment:
        case SnapshotNode::Kind::proxy:
        case SnapshotNode::Kind::slash:
            return false;
        }
    }
    return true;
}

bool sameSettingButMotionGroup(const CompiledLayerSetting& now, const CompiledLayerSetting& before)
{
    CompiledLayerSetting shifted = before;
    shifted.firstMotionGroup = now.firstMotionGroup;
    return shifted == now;
}

// Walks the nodes, adding their shapes' identifiers; false at a proxy or a slash.
bool collectShapes(const std::vector<SnapshotNode>& nodes, std::vector<KQFile::ModelID>& shapeIDs)
{
    for (const SnapshotNode& node : nodes) {
        if (const auto* shape = node.as<SnapshotShape>()) {
            shapeIDs.push_back(shape->id);
        } else if (const auto* group = node.as<SnapshotGroup>()) {
            if (!collectShapes(group->children, shapeIDs))
                return false;
        } else if (const auto* clip = node.as<SnapshotClip>()) {
            if (!collectShapes(clip->content, shapeIDs))
                return false;
        } else if (const auto* adornment = node.as<SnapshotAdornment>()) {
            if (adornment->definition && !collectShapes(adornment->definition->children, shapeIDs))
                return false;
        } else {
            return false;
        }
    }
    return true;
}

} // namespace

bool CompiledLayerCache::isKeepable(const SnapshotLayer& layer)
{
    return keepableNodes(layer.children);
}

bool CompiledLayerCache::isKeepableByChild(const SnapshotLayer& layer)
{
    return !layer.compositePaint && noAdornments(layer.children);
}

bool CompiledLayerCache::sameShapes(const SnapshotLayer& now, const SnapshotLayer& before)
{
    return sameShapeNodes(now.children, before.children);
}

bool CompiledLayerCache::sameChild(const SnapshotNode& now, const SnapshotNode& before)
{
    return sameNode(now, before);
}

std::optional<std::vector<KQFile::ModelID>> CompiledLayerCache::keepableShapes(const SnapshotLayer& layer)
{
    std::vector<KQFile::ModelID> shapeIDs;
    if (!collectShapes(layer.children, shapeIDs))
        return std::nullopt;
    return shapeIDs;
}

std::shared_ptr<const CompiledLayerCache::Compiled> CompiledLayerCache::find(
    const SnapshotLayer& layer, const CompiledLayerSetting& setting)
{
    return lookUp(layer, setting).compiled;
}

CompiledLayerCache::Found CompiledLayerCache::lookUp(
    const SnapshotLayer& layer, const CompiledLayerSetting& setting)
{
    std::shared_ptr<const Entry> entry;
    bool taken = false;
    {
        const std::lock_guard lock(m_mutex);
        const auto found = m_entries.find(layer.id);
        if (found == m_entries.end())
            return {};
        entry = found->second;
        taken = entry->taken;
    }
    if (!(entry->setting == setting) || !sameContent(layer, *entry->layer)) {
        Found found;
        // Layers kept and never taken again, or a note of content that did not come back: the
        // layer changes faster than its layers would be used.
        found.keepsLayers = entry->keepsLayers && taken;
        if (entry->keepsLayers && entry->compiled.byChild && entry->layer->role == layer.role
            && sameSettingButMotionGroup(setting, entry->setting)) {
            found.earlier = std::shared_ptr<const Compiled>(entry, &entry->compiled);
            found.earlierLayer = entry->layer.get();
        }
        return found;
    }
    if (!entry->keepsLayers)
        return {};
    {
        const std::lock_guard lock(m_mutex);
        ++m_counts.hits;
        entry->taken = true;
    }
    Found found;
    // Shares the entry's lifetime: a later store may drop it while the caller reads.
    found.compiled = std::shared_ptr<const Compiled>(entry, &entry->compiled);
    return found;
}

std::optional<CompiledLayerCache::Released> CompiledLayerCache::release(
    const KQFile::ModelID& layer, std::shared_ptr<const Compiled>& earlier)
{
    std::shared_ptr<Entry> entry;
    {
        const std::lock_guard lock(m_mutex);
        const auto found = m_entries.find(layer);
        // Held by the cache and by `earlier` alone: a look-up takes its hold under the lock, so no
        // other can take one once the entry is out of the map.
        if (earlier && found != m_entries.end() && &found->second->compiled == earlier.get()
            && found->second.use_count() == 2) {
            entry = std::move(found->second);
            m_entries.erase(found);
        }
    }
    if (!entry)
        return std::nullopt;
    earlier.reset();
    return Released {.compiled = std::move(entry->compiled),
        .layer = std::move(entry->layer),
        .shapeIDs = std::move(entry->shapeIDs)};
}

void CompiledLayerCache::note(std::shared_ptr<const SnapshotLayer> layer, CompiledLayerSetting setting)
{
    if (!layer)
        return;
    const KQFile::ModelID id = layer->id;
    auto entry = std::make_shared<Entry>();
    entry->layer = std::move(layer);
    entry->setting = std::move(setting);
    entry->keepsLayers = false;
    const std::lock_guard lock(m_mutex);
    m_entries.insert_or_assign(id, std::move(entry));
}

void CompiledLayerCache::store(
    std::shared_ptr<const SnapshotLayer> layer, CompiledLayerSetting setting, Compiled compiled)
{
    if (!layer)
        return;
    if (std::optional<std::vector<KQFile::ModelID>> shapeIDs = keepableShapes(*layer))
        store(std::move(layer), std::move(*shapeIDs), std::move(setting), std::move(compiled));
}

void CompiledLayerCache::store(std::shared_ptr<const SnapshotLayer> layer,
    std::vector<KQFile::ModelID> shapeIDs, CompiledLayerSetting setting, Compiled compiled)
{
    if (!layer)
        return;
    const KQFile::ModelID id = layer->id;
    compiled.shapeCount = shapeIDs.size();
    auto entry = std::make_shared<Entry>(
        Entry {std::move(layer), std::move(setting), std::move(shapeIDs), std::move(compiled)});
    const std::lock_guard lock(m_mutex);
    ++m_counts.stored;
    m_entries.insert_or_assign(id, std::move(entry));
}

void CompiledLayerCache::retain(const std::unordered_set<KQFile::ModelID>& shapeIDs)
{
    const std::lock_guard lock(m_mutex);
    std::erase_if(m_entries, [&](const auto& entry) {
        // A note names no shapes; without it the layer is only kept whole at its next compile.
        if (!entry.second->keepsLayers)
            return true;
        for (const KQFile::ModelID& shape : entry.second->shapeIDs) {
            if (!shapeIDs.contains(shape))
                return true;
        }
        return false;
    });
}

CompiledLayerCache::Counts CompiledLayerCache::counts() const
{
    const std::lock_guard lock(m_mutex);
    return m_counts;
}

std::size_t CompiledLayerCache::layerCount() const
{
    const std::lock_guard lock(m_mutex);
    return m_entries.size();
}

} // namespace OrvaneCore
