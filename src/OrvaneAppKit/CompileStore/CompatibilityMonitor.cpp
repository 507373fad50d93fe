/*
 * Turns a fresh compile result into a list of export warnings for its alternate and tells
 * listeners when the stored lists differ from before. The store's signal brings only an alternate
 * id; the handler looks up the symbol and the model object, has the static function build the
 * list, puts it into a copy of the map and publishes the copy if it differs. Reading a variant's
 * warnings just joins stored lists and computes nothing. The tree walks under a layer remember
 * container ids, so a cycle in the document ends.
 */
#include "OrvaneAppKit/CompileStore/CompatibilityMonitor.h"

#include "OrvaneAppKit/CompileStore/CompiledSymbolStore.h"
#include "OrvaneCore/Document/AdornmentModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/SlashModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"

#include <unordered_set>

namespace OrvaneAppKit {

namespace {

using OrvaneCore::AdornmentKind;
using OrvaneCore::LayerRole;

// Gives the one layer role that suits a kind: a badge plate in a badge layer passes, the same
// plate in a slash layer is reported.
OrvaneCore::LayerRole neededRole(AdornmentKind kind)
{
    switch (kind) {
    case AdornmentKind::slash:
        return LayerRole::slash;
    case AdornmentKind::badgePlate:
        return LayerRole::badge;
    case AdornmentKind::enclosure:
        return LayerRole::enclosure;
    }
    return LayerRole::none;
}

// These words must match what roleName gives for the needed role, because the warning tells the
// user to set the layer's role to this text; a badge plate therefore gives "Badge".
std::string kindName(AdornmentKind kind)
{
    switch (kind) {
    case AdornmentKind::slash:
        return "Slash";
    case AdornmentKind::badgePlate:
        return "Badge";
    case AdornmentKind::enclosure:
        return "Enclosure";
    }
    return {};
}

std::string kindWord(AdornmentKind kind)
{
    auto word = kindName(kind);
    // The cast to unsigned char comes first because std::tolower is undefined for negative values
    // other than EOF, and char may be signed.
    for (auto& character : word)
        character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    return word;
}

std::string roleName(LayerRole role)
{
    switch (role) {
    case LayerRole::badge:
        return "Badge";
    case LayerRole::slash:
        return "Slash";
    case LayerRole::enclosure:
        return "Enclosure";
    case LayerRole::none:
        return "None";
    }
    return "None";
}

// The layer's subtree, walked in the order the role warnings are listed. A damaged document may
// nest a container inside itself; each container is walked once.
class RoleCheck {
public:
    // Subject, layer and list are held by reference, so the object must not outlive them; the
    // caller makes a temporary, runs it and drops it in one statement.
    RoleCheck(
        const std::string& subject, const OrvaneCore::LayerModel& layer, std::vector<OrvaneWarning>& into)
        : m_subject(subject)
        , m_layer(layer)
        , m_into(into)
    {
    }

    // Meant for one run per object: the visited set is not cleared, so a second run would skip the
    // groups and clips already seen.
    void run()
    {
        walkContainer(m_layer.childGroups(), m_layer.childClips());
        for (const auto& adornment : m_layer.childAdornments())
            check(adornment->kind(), adornment->name());
        for (const auto& slash : m_layer.childSlashes())
            check(AdornmentKind::slash, slash->name());
    }

private:
    void walkContainer(const std::vector<std::shared_ptr<OrvaneCore::GroupModel>>& groups,
        const std::vector<std::shared_ptr<OrvaneCore::ClipMaskModel>>& clips)
    {
        for (const auto& group : groups)
            walkGroup(*group);
        for (const auto& clip : clips) {
            // A clip mask is not checked itself, only what it contains. Its id shares one set with
            // the group ids.
            if (m_visited.insert(clip->id()).second)
                walkContainer(clip->childGroups(), clip->childClips());
        }
    }

    void walkGroup(const OrvaneCore::GroupModel& group)
    {
        // The id is recorded before descending, so a group that contains itself is turned away at
        // the second meeting and its warning is listed once.
        if (!m_visited.insert(group.id()).second)
            return;
        check(group.adornmentKind(), group.name());
        for (const auto& child : group.childGroups())
            walkGroup(*child);
        // The group list is empty because the loop above has already walked the child groups; only
        // the clips remain.
        walkContainer({}, group.childClips());
        for (const auto& adornment : group.childAdornments())
            check(adornment->kind(), adornment->name());
    }

    void check(std::optional<AdornmentKind> kind, const std::string& objectName)
    {
        // A plain group has no kind and passes. A slash in a layer with role none is reported,
        // since the role it needs is slash.
        if (!kind || neededRole(*kind) == m_layer.role())
            return;
        const auto word = kindWord(*kind);
        m_into.push_back({m_subject + " has a " + word + " that won\u2019t support Magic Replace",
            "\u201c" + objectName + "\u201d sits in layer \u201c" + m_layer.name() + "\u201d, whose role is "
                + roleName(m_layer.role()) + ". Set that layer\u2019s role to " + kindName(*kind)
                + " in the Layer inspector so SF Symbols recognises the " + word
                + " when swapping symbols."});
    }

    const std::string& m_subject;
    const OrvaneCore::LayerModel& m_layer;
    std::vector<OrvaneWarning>& m_into;
    std::unordered_set<KQFile::ModelID> m_visited;
};

// Depth-first search that stops at the first image. A container met again can be skipped, because
// its first visit either ended the search or already covers its contents.
bool holdsImage(const std::vector<std::shared_ptr<OrvaneCore::GroupModel>>& groups,
    const std::vector<std::shared_ptr<OrvaneCore::ClipMaskModel>>& clips,
    std::unordered_set<KQFile::ModelID>& visited)
{
    for (const auto& group : groups) {
        if (visited.insert(group->id()).second
            && (!group->childImages().empty()
                || holdsImage(group->childGroups(), group->childClips(), visited)))
            return true;
    }
    for (const auto& clip : clips) {
        if (visited.insert(clip->id()).second
            && (!clip->childImages().empty() || holdsImage(clip->childGroups(), clip->childClips(), visited)))
            return true;
    }
    return false;
}

} // namespace

CompatibilityMonitor::CompatibilityMonitor(CreationToken, std::weak_ptr<CompiledSymbolHost> host)
    : m_host(std::move(host))
{
}

std::shared_ptr<CompatibilityMonitor> CompatibilityMonitor::create(
    const std::shared_ptr<CompiledSymbolHost>& host)
{
    auto monitor = std::make_shared<CompatibilityMonitor>(CreationToken {}, host);
    auto store = CompiledSymbolStore::of(host);
    // Without a store there is nothing to listen to.
    if (!store)
        return monitor;
    // The slot holds a weak pointer because the monitor owns the connection; a strong one would
    // make the two keep each other alive.
    std::weak_ptr<CompatibilityMonitor> weak = monitor;
    store->didChange()
        .connect([weak](const KQFile::ModelID& alternate) {
            if (auto monitor = weak.lock())
                monitor->compiledSymbolDidChange(alternate);
        })
        .store(monitor->m_cancellables);
    return monitor;
}

void CompatibilityMonitor::compiledSymbolDidChange(const KQFile::ModelID& alternateID)
{
    auto host = m_host.lock();
    if (!host)
        return;
    auto controller = host->controller();
    auto store = CompiledSymbolStore::of(host);
    auto symbol = store ? store->symbol(alternateID) : nullptr;
    // Leaving here keeps the earlier lists as they are, including those of alternates since
    // deleted.
    if (!symbol || !controller)
        return;
    // The changes go into a copy so that the old map is still there to compare with at the end.
    auto copy = m_warningsByAlternateID;
    const auto alternates = controller->alternates()->all();
    std::unordered_set<KQFile::ModelID> present;
    for (const auto& alternate : alternates)
        present.insert(alternate->id());
    // Deleted alternates lose their lists here, on the next usable result for whichever alternate
    // that is.
    std::erase_if(copy, [&](const auto& entry) { return !present.contains(entry.first); });
    for (const auto& alternate : alternates) {
        // If the announced alternate has itself left the model, nothing matches and its entry
        // stays removed.
        if (alternate->id() == alternateID) {
            copy[alternateID] = warnings(*alternate, *symbol);
            break;
        }
    }
    // An alternate without warnings is stored with an empty list, so its first result makes the
    // maps differ and sends the signal; an equal result after that stays silent.
    if (copy == m_warningsByAlternateID)
        return;
    // The map is replaced before the signal goes out, so a listener that reads the warnings gets
    // the new lists.
    m_warningsByAlternateID = std::move(copy);
    m_didChange.send();
}

std::vector<OrvaneWarning> CompatibilityMonitor::warnings(const OrvaneCore::VariantModel* variant) const
{
    std::vector<OrvaneWarning> list;
    if (!variant)
        return list;
    for (const auto& alternate : variant->orderedAlternates()) {
        // An alternate with no result yet has no entry and adds nothing, which looks the same to
        // the caller as an alternate with no warnings.
        if (const auto found = m_warningsByAlternateID.find(alternate->id());
            found != m_warningsByAlternateID.end())
            list.insert(list.end(), found->second.begin(), found->second.end());
    }
    return list;
}

std::vector<OrvaneWarning> CompatibilityMonitor::warnings(
    const OrvaneCore::AlternateModel& alternate, const CompiledSymbol& symbol)
{
    const auto variant = alternate.parentVariant();
    // A missing parent variant and an empty suffix both read as the primary variant; a suffix
    // "fill" gives Variant “fill”.
    const std::string subject = variant && !variant->nameSuffix().empty()
        ? "Variant \u201c" + variant->nameSuffix() + "\u201d"
        : std::string("The primary variant");

    std::vector<OrvaneWarning> list;
    for (const auto& advisory : symbol.advisories())
        list.push_back({subject + " won\u2019t export exactly as shown", advisory});
    if (symbol.pointStructureDiverges()) {
        list.push_back({subject + " isn\u2019t point-compatible across weights",
            "Some outlines differ in structure between weights, so SF Symbols can\u2019t interpolate them "
            "(usually "
            "per-weight geometry whose outlines differ in structure); those layers export with one "
            "weight\u2019s "
            "outline for every weight. View \u25b8 Onion Skin \u25b8 Diverging Geometry highlights the "
            "mismatching "
            "shapes."});
    }
    // Only the layer's own visibility flag decides; groups and clips inside a visible layer are
    // searched without asking for theirs.
    std::vector<std::shared_ptr<OrvaneCore::LayerModel>> visible;
    for (const auto& layer : alternate.orderedLayers()) {
        if (layer->isVisible())
            visible.push_back(layer);
    }
    for (const auto& layer : visible) {
        // The set starts empty for each layer, so a container seen under one layer does not hide
        // an image from the search of the next.
        std::unordered_set<KQFile::ModelID> visited;
        if (!layer->childImages().empty() || holdsImage(layer->childGroups(), layer->childClips(), visited)) {
            list.push_back({subject + " contains a raster image",
                "Raster images do not export to SF Symbols. They are only there for tracing or reference."});
            // One raster warning covers the whole alternate: three layers with images still give a
            // single entry.
            break;
        }
    }
    // Role warnings come last and, unlike the raster one, are listed per object, so two misplaced
    // slashes in a layer give two entries.
    for (const auto& layer : visible)
        RoleCheck(subject, *layer, list).run();
    return list;
}

} // namespace OrvaneAppKit
