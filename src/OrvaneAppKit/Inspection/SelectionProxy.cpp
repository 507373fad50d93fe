#include "OrvaneAppKit/Inspection/SelectionProxy.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/LayoutContext.h"
#include "OrvaneAppKit/Inspection/AnimationKeys.h"
#include "OrvaneAppKit/Inspection/AnimationObjectKeys.h"
#include "OrvaneAppKit/Inspection/ColourKeys.h"
#include "OrvaneAppKit/Inspection/DashKeys.h"
#include "OrvaneAppKit/Inspection/DocumentKeys.h"
#include "OrvaneAppKit/Inspection/GeometryKeys.h"
#include "OrvaneAppKit/Inspection/InspectorKeyFault.h"
#include "OrvaneAppKit/Inspection/LayerKeys.h"
#include "OrvaneAppKit/Inspection/PathNodeKeys.h"
#include "OrvaneAppKit/Inspection/PreviewKeys.h"
#include "OrvaneAppKit/Inspection/ProxyTargetKeys.h"
#include "OrvaneAppKit/Inspection/SelectionFacetTables.h"
#include "OrvaneAppKit/Inspection/SelectionTargets.h"
#include "OrvaneAppKit/Inspection/ShapeOptionKeys.h"
#include "OrvaneAppKit/Inspection/TextKeys.h"
#include "OrvaneAppKit/Inspection/TextScaleKeys.h"
#include "OrvaneAppKit/Inspection/VariantKeys.h"
#include "OrvaneAppKit/ViewModel/CommitDiscipline.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/ProgrammerError.h"

#include <algorithm>
#include <functional>
#include <numeric>
#include <utility>

namespace OrvaneAppKit {

using KQCanvasCore::LayoutChangeReason;
using KQCanvasCore::LayoutContext;

bool SelectionProxy::sizeLinked = false;

namespace {

// Bindings and controls call in on the main thread only; anything else is a programming error.
void requireMainThread()
{
    if (!platform::MainQueue::isOnMainThread())
        platform::programmerError("inspection", "the selection proxy runs on the main thread only");
}

bool endsWith(std::string_view text, std::string_view suffix)
{
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

InspectorValue noDocumentDefault(std::string_view key, const SelectionFacet& facet)
{
    if (facet.noDocument)
        return *facet.noDocument;
    if (endsWith(key, "Enabled") || endsWith(key, "Supported"))
        return false;
    if (endsWith(key, "Hidden"))
        return true;
    return InspectorValue::noSelection();
}

std::vector<std::string> keysOf(const SelectionFacetTable& table)
{
    std::vector<std::string> keys;
    keys.reserve(table.size());
    for (const auto& [key, facet] : table)
        keys.emplace_back(key.name());
    return keys;
}

struct Family {
    InspectorFamily name;
    const SelectionFacetTable* facets;
    // What its writes may change, as the family declares beside its keys.
    InspectorFamilySet writeReach;
};

// The families in the order the merged table takes them, which is InspectorFamily's.
const std::vector<Family>& families()
{
    using enum InspectorFamily;
    static const std::vector<Family> list {
        {document, &SelectionFacetTables::documentFacets(), DocumentKeys::writeReach},
        {preview, &SelectionFacetTables::previewFacets(), PreviewKeys::writeReach},
        {colour, &SelectionFacetTables::colourFacets(), ColourKeys::writeReach},
        {dash, &SelectionFacetTables::dashFacets(), DashKeys::writeReach},
        {geometry, &SelectionFacetTables::geometryFacets(), GeometryKeys::writeReach},
        {proxyTarget, &SelectionFacetTables::proxyTargetFacets(), ProxyTargetKeys::writeReach},
        {shapeOption, &SelectionFacetTables::shapeOptionFacets(), ShapeOptionKeys::writeReach},
        {textScale, &SelectionFacetTables::textScaleFacets(), TextScaleKeys::writeReach},
        {pathNode, &SelectionFacetTables::pathNodeFacets(), PathNodeKeys::writeReach},
        {layer, &SelectionFacetTables::layerFacets(), LayerKeys::writeReach},
        {animationObject, &SelectionFacetTables::animationObjectFacets(), AnimationObjectKeys::writeReach},
        {animation, &SelectionFacetTables::animationFacets(), AnimationKeys::writeReach},
        {text, &SelectionFacetTables::textFacets(), TextKeys::writeReach},
        {variant, &SelectionFacetTables::variantFacets(), VariantKeys::writeReach},
    };
    return list;
}

struct MergedTable {
    std::vector<std::pair<InspectorKey, SelectionFacet>> facets;
    // The index in families() of the family serving each merged key.
    std::vector<std::size_t> family;
};

const MergedTable& mergedTable()
{
    static const auto merged = [] {
        MergedTable table;
        std::unordered_map<std::string_view, std::size_t> positions;
        for (std::size_t family = 0; family < families().size(); ++family) {
            if (static_cast<std::size_t>(families()[family].name) != family)
                platform::programmerError("inspection", "the key families are listed out of their order");
            for (const auto& [key, facet] : *families()[family].facets) {
                auto [found, inserted] = positions.try_emplace(key.name(), table.facets.size());
                if (inserted) {
                    table.facets.emplace_back(key, facet);
                    table.family.push_back(family);
                    continue;
                }
                InspectorKeyFault::report(
                    "two families serve the inspector key \"" + std::string(key.name()) + "\"");
                table.facets[found->second].second = facet;
                table.family[found->second] = family;
            }
        }
        return table;
    }();
    return merged;
}

// The merged indices of each family's keys, in table order.
const std::vector<std::vector<std::size_t>>& familyIndices()
{
    static const auto indices = [] {
        std::vector<std::vector<std::size_t>> lists(families().size());
        const auto& table = mergedTable();
        for (std::size_t index = 0; index < table.family.size(); ++index)
            lists[table.family[index]].push_back(index);
        return lists;
    }();
    return indices;
}

// The families of the keys at the merged indices; none for "documentLoaded", which no family holds.
InspectorFamilySet familiesOf(const std::vector<std::size_t>& indices)
{
    InspectorFamilySet set;
    const auto& table = mergedTable();
    for (std::size_t index : indices) {
        if (index < table.family.size())
            set.insert(families()[table.family[index]].name);
    }
    return set;
}

const std::unordered_map<std::string_view, std::size_t>& keyIndices()
{
    static const auto indices = [] {
        std::unordered_map<std::string_view, std::size_t> map;
        const auto& keys = SelectionProxy::allKeys();
        for (std::size_t index = 0; index < keys.size(); ++index)
            map.emplace(keys[index], index);
        return map;
    }();
    return indices;
}

} // namespace

SelectionProxy::SelectionProxy(FrontmostDocumentTracker& tracker)
    : m_tracker(tracker)
    , m_served(allKeys().size())
    , m_keysRead(allKeys().size())
{
    auto& center = platform::NotificationCenter::defaultCenter();
    m_observations.push_back(center.addObserver(FrontmostDocumentTracker::didChange, &m_tracker,
        [this](const platform::Notification&) { targetViewModelChanged(); }));
    observeEngine();
}

SelectionProxy::~SelectionProxy() = default;

SelectionProxy& SelectionProxy::shared()
{
    static SelectionProxy proxy(FrontmostDocumentTracker::shared());
    return proxy;
}

const std::vector<std::pair<InspectorKey, SelectionFacet>>& SelectionProxy::facets()
{
    return mergedTable().facets;
}

const SelectionFacet* SelectionProxy::facet(std::string_view key)
{
    auto index = indexOf(key);
    if (!index || *index >= facets().size())
        return nullptr;
    return &facets()[*index].second;
}

std::optional<InspectorFamily> SelectionProxy::family(std::string_view key)
{
    auto index = indexOf(key);
    if (!index || *index >= facets().size())
        return std::nullopt;
    return families()[mergedTable().family[*index]].name;
}

InspectorFamilySet SelectionProxy::writeReach(std::string_view key)
{
    auto index = indexOf(key);
    if (!index || *index >= facets().size())
        return {};
    const auto& own = families()[mergedTable().family[*index]];
    const auto& declared = facets()[*index].second.writeReach;
    return (declared ? *declared : own.writeReach) | InspectorFamilySet {own.name};
}

const std::vector<std::string>& SelectionProxy::allKeys()
{
    static const auto keys = [] {
        auto list = keysOf(facets());
        list.emplace_back(documentLoaded.name());
        return list;
    }();
    return keys;
}

const std::vector<std::string>& SelectionProxy::geometryKeys()
{
    // The shape options belong to the geometry pane and change with the geometry.
    static const auto keys = [] {
        auto list = keysOf(SelectionFacetTables::geometryFacets());
        for (const auto* more : {&SelectionFacetTables::proxyTargetFacets(),
                 &SelectionFacetTables::shapeOptionFacets(), &SelectionFacetTables::textScaleFacets()}) {
            const auto keys = keysOf(*more);
            list.insert(list.end(), keys.begin(), keys.end());
        }
        return list;
    }();
    return keys;
}

const std::vector<std::string>& SelectionProxy::moveKeys()
{
    static const auto keys = [] {
        auto list = geometryKeys();
        const auto nodes = keysOf(SelectionFacetTables::pathNodeFacets());
        list.insert(list.end(), nodes.begin(), nodes.end());
        return list;
    }();
    return keys;
}

const std::vector<std::string>& SelectionProxy::positionKeys()
{
    static const std::vector<std::string> keys {GeometryKeys::geomX, GeometryKeys::geomY};
    return keys;
}

const std::vector<std::string>& SelectionProxy::textKeys()
{
    static const auto keys = keysOf(SelectionFacetTables::textFacets());
    return keys;
}

const std::vector<std::string>& SelectionProxy::marginKeys()
{
    static const std::vector<std::string> keys {DocumentKeys::leftMarginValue, DocumentKeys::rightMarginValue,
        DocumentKeys::marginsVariationState, DocumentKeys::marginsWeightNote,
        DocumentKeys::marginsWeightNoteHidden};
    return keys;
}

const std::vector<std::string>& SelectionProxy::documentPropertyKeys()
{
    static const auto keys = [] {
        auto list = keysOf(SelectionFacetTables::documentFacets());
        const auto variants = keysOf(SelectionFacetTables::variantFacets());
        list.insert(list.end(), variants.begin(), variants.end());
        return list;
    }();
    return keys;
}

std::optional<SelectionProxy::KeyIndex> SelectionProxy::indexOf(std::string_view key)
{
    const auto& indices = keyIndices();
    auto found = indices.find(key);
    if (found == indices.end())
        return std::nullopt;
    return found->second;
}

InspectorValue SelectionProxy::evaluate(KeyIndex index)
{
    ++m_evaluations;
    auto viewModel = m_tracker.currentViewModel();
    if (index == allKeys().size() - 1)
        return viewModel != nullptr;
    const auto& [key, facet] = facets()[index];
    if (!viewModel)
        return noDocumentDefault(key, facet);
    return facet.value(*viewModel);
}

InspectorValue SelectionProxy::value(const std::string& key)
{
    return facetValue(key);
}

InspectorValue SelectionProxy::facetValue(std::string_view key)
{
    requireMainThread();
    auto index = indexOf(key);
    if (!index) {
        m_unservedKeysAsked.emplace(key);
        InspectorKeyFault::report(
            "a control reads the inspector key \"" + std::string(key) + "\", which nothing serves");
        return {};
    }
    m_keysRead[*index] = true;
    auto& cached = m_served[*index];
    if (!cached)
        cached = evaluate(*index);
    return *cached;
}

bool SelectionProxy::serves(const std::string& key) const
{
    return indexOf(key).has_value();
}

std::vector<std::string> SelectionProxy::keysRead() const
{
    std::vector<std::string> keys;
    for (std::size_t index = 0; index < m_keysRead.size(); ++index)
        if (m_keysRead[index])
            keys.push_back(allKeys()[index]);
    return keys;
}

std::optional<std::string_view> SelectionProxy::undoName(std::string_view key)
{
    auto index = indexOf(key);
    if (!index || *index >= facets().size())
        return std::nullopt;
    return facets()[*index].first.undoName();
}

void SelectionProxy::setValue(const std::string& key, const InspectorValue& value)
{
    requireMainThread();
    auto index = indexOf(key);
    if (!index) {
        InspectorKeyFault::report("a control writes the inspector key \"" + key + "\", which nothing serves");
        return;
    }
    auto viewModel = m_tracker.currentViewModel();
    if (!viewModel || *index >= facets().size())
        return;
    const auto& [written, facet] = facets()[*index];
    if (!facet.setValue)
        return;
    {
        // What the write's own engine and view-model notices ask for is within its reach, read
        // once it is named; each key is read once.
        DeferredRefreshes deferred(*this);
        facet.setValue(*viewModel, value);
        if (auto name = written.undoName())
            nameUndoStep(*viewModel->controller(), *name);
    }
    m_deferred.forced.insert(*index);
    runDeferredRefreshes(writeReach(written.name()));
}

void SelectionProxy::refresh(
    const std::vector<std::string>& keys, const std::unordered_set<std::string>& forcing)
{
    std::vector<KeyIndex> indices;
    indices.reserve(keys.size());
    for (const auto& key : keys) {
        if (auto index = indexOf(key))
            indices.push_back(*index);
    }
    std::unordered_set<KeyIndex> forced;
    for (const auto& key : forcing) {
        if (auto index = indexOf(key))
            forced.insert(*index);
    }
    refreshIndices(indices, forced);
}

void SelectionProxy::refreshIndices(
    const std::vector<KeyIndex>& indices, const std::unordered_set<KeyIndex>& forcing)
{
    requireMainThread();
    if (m_deferring > 0) {
        // The write's reach covers what its notices ask for.
        m_deferred.forced.insert(forcing.begin(), forcing.end());
        return;
    }
    Change change;
    const auto& keys = allKeys();
    std::optional<SelectionTargets::ReadScope> scope(std::in_place, &m_shapeReadings);
    for (KeyIndex index : indices) {
        InspectorValue fresh = evaluate(index);
        auto& cached = m_served[index];
        // Nothing held is no object, so it never counts as unchanged.
        const bool unchanged = cached && !cached->isNone() && !fresh.isNone() && *cached == fresh;
        if (unchanged) {
            if (!forcing.contains(index))
                continue;
            cached = std::move(fresh);
            change.notifiedKeys.push_back(keys[index]);
            continue;
        }
        cached = std::move(fresh);
        change.notifiedKeys.push_back(keys[index]);
        change.changedKeys.insert(keys[index]);
    }
    // Observers may edit in answer; nothing is remembered past the evaluations.
    scope.reset();
    change.families = familiesOf(indices);
    if (!change.notifiedKeys.empty())
        notifyObservers(change);
}

void SelectionProxy::DeferredRefreshes::Pending::mark(KeyIndex index)
{
    if (index >= asked.size())
        asked.resize(index + 1);
    asked[index] = true;
}

SelectionProxy::DeferredRefreshes::DeferredRefreshes(SelectionProxy& proxy)
    : m_proxy(proxy)
{
    if (m_proxy.m_deferring++ == 0)
        m_proxy.m_deferred.selectionBefore = m_proxy.selectedIDs();
}

SelectionProxy::DeferredRefreshes::~DeferredRefreshes()
{
    --m_proxy.m_deferring;
}

void SelectionProxy::runDeferredRefreshes(InspectorFamilySet reach)
{
    if (m_deferring > 0)
        return;
    auto pending = std::exchange(m_deferred, {});
    if (pending.everyKey || (pending.itemsReplaced && selectedIDs() != pending.selectionBefore))
        reach = InspectorFamilySet::every();
    const auto& perFamily = familyIndices();
    std::vector<KeyIndex> indices;
    if (reach.isEvery()) {
        indices.resize(allKeys().size());
        std::iota(indices.begin(), indices.end(), KeyIndex {0});
    } else {
        for (std::size_t family = 0; family < perFamily.size(); ++family) {
            if (reach.contains(families()[family].name))
                indices.insert(indices.end(), perFamily[family].begin(), perFamily[family].end());
        }
        // In table order, as every other refresh reads.
        std::sort(indices.begin(), indices.end());
    }
    refreshIndices(indices, pending.forced);
}

void SelectionProxy::refreshEveryKey()
{
    if (m_deferring > 0) {
        m_deferred.everyKey = true;
        return;
    }
    refresh(allKeys());
}

void SelectionProxy::engineChanged(const LayoutContext& context)
{
    bool dragging = false;
    // Whether the change is a step of a move that only translates the selection: anything else
    // counts on the engine, and may change any key, also during a drag.
    bool movedOnly = false;
    if (auto engine = m_observedEngine.lock()) {
        dragging = engine->hasActiveDrag();
        movedOnly = engine->changeCount() == m_seenChangeCount;
        m_seenChangeCount = engine->changeCount();
    }
    if (context.dragStateChanged) {
        KQCanvasCore::LayoutContext rest = context;
        rest.dragStateChanged = false;
        rest.cursorInvalidated = false;
        rest.origin.reset();
        const bool onlyDragState = rest == KQCanvasCore::LayoutContext::empty;
        const bool onlyMoved = std::exchange(m_dragOnlyMoves, dragging && onlyDragState);
        // A drag that begins changes nothing a key shows: its steps are read as they come.
        if (dragging && onlyDragState)
            return;
        // The steps of a drag that only moved the selection read the move keys as they came, and
        // its write-back stored what they showed: its end changes no more than they cover, read
        // once more against the weights stored and the items rebased. Any other drag may have
        // changed anything.
        if (!dragging && onlyMoved && onlyDragState && m_deferring == 0) {
            refresh(moveKeys());
            return;
        }
    }
    // A change of the document's structure may change any key, also within a write.
    if (context.layersChanged || context.layerPropertiesChanged || context.itemLayerAssignmentsChanged
        || context.editingScopeChanged || context.canvasBoundsChanged || context.dragStateChanged) {
        m_dragOnlyMoves = false;
        refreshEveryKey();
        return;
    }
    if (context.selectionChanged || context.itemsAdded || context.itemsRemoved) {
        m_dragOnlyMoves = false;
        // A write's edit rebuilds the items it changes and selects them again: only a selection
        // that differs once the write is done asks for every key then.
        if (m_deferring > 0)
            m_deferred.itemsReplaced = true;
        else
            refresh(allKeys());
        return;
    }
    if (context.itemsModified) {
        if (!dragging || !movedOnly) {
            m_dragOnlyMoves = false;
            refresh(allKeys());
            return;
        }
        // A step that translates whole items moves where they lie and nothing else a key shows;
        // a step that moves a path's points inside it may reshape its item too.
        const auto engine = m_observedEngine.lock();
        const bool wholeItems = engine
            && std::ranges::all_of(engine->selection().selectedSelectionIDs(),
                [](const KQCanvasCore::SelectionID& id) { return id.isItem(); });
        refresh(wholeItems ? positionKeys() : moveKeys());
    }
    const auto& reasons = context.customReasons;
    const bool drawingAttributes = reasons.contains(drawingAttributesReason());
    const bool textSelection = reasons.contains(LayoutChangeReason::textSelection());
    const bool margins = reasons.contains(OrvaneViewModel::marginsReason());
    const bool anchorPoint = reasons.contains(OrvaneViewModel::anchorPointReason());
    // What the proxy reads for nothing else (the pointer, hovering, the canvas's own notes) leaves
    // a drag a move.
    if (drawingAttributes || textSelection || margins || anchorPoint)
        m_dragOnlyMoves = false;
    if (drawingAttributes) {
        refresh(allKeys());
        return;
    }
    if (textSelection)
        refresh(textKeys());
    if (margins)
        refresh(marginKeys());
    if (anchorPoint)
        refresh(geometryKeys());
}

std::vector<KQCanvasCore::SelectionID> SelectionProxy::selectedIDs() const
{
    auto engine = m_observedEngine.lock();
    if (!engine)
        return {};
    return engine->selection().selectedSelectionIDs();
}

void SelectionProxy::observeEngine()
{
    m_engineObservation.cancel();
    m_observedEngine.reset();
    m_viewModelObservations.clear();
    auto viewModel = m_tracker.currentViewModel();
    if (!viewModel)
        return;
    // What the served values are read against besides the selection: the active layer, the
    // presentation, the tool and the shape tools' defaults.
    for (auto* signal :
        {&viewModel->activeLayerDidChange(), &viewModel->presentation().presentationDidChange(),
            &viewModel->tools().currentToolDidChange(), &viewModel->tools().toolDefaultsDidChange()})
        m_viewModelObservations.push_back(signal->connect([this] { refresh(allKeys()); }));
    // What the document shows of itself (its name, its catalog, its margins, its variants) follows
    // the model whoever changed it: a save under a new name, a script, an undo, the sidebar.
    if (const auto& controller = viewModel->controller()) {
        const auto reread = [this](const auto&) { refresh(documentPropertyKeys()); };
        m_viewModelObservations.push_back(controller->documents()->changePublisher().subscribe(reread));
        m_viewModelObservations.push_back(controller->variants()->changePublisher().subscribe(reread));
        m_viewModelObservations.push_back(controller->alternates()->changePublisher().subscribe(reread));
    }
    std::shared_ptr<KQCanvasCore::BaseLayoutEngine> engine = viewModel->engine();
    m_observedEngine = engine;
    if (!engine)
        return;
    m_seenChangeCount = engine->changeCount();
    m_dragOnlyMoves = false;
    m_engineObservation
        = engine->didChange().connect([this](const LayoutContext& context) { engineChanged(context); });
}

void SelectionProxy::targetViewModelChanged()
{
    observeEngine();
    refresh(allKeys());
}

} // namespace OrvaneAppKit
