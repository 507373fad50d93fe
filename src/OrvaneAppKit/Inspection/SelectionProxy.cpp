#include "OrvaneAppKit/Inspection/SelectionProxy.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/LayoutContext.h"
#include "OrvaneAppKit/Inspection/InspectorUndoActionNames.h"
#include "OrvaneAppKit/Inspection/SelectionFacetTables.h"
#include "OrvaneAppKit/Inspection/SelectionTargets.h"
#include "OrvaneAppKit/ViewModel/CommitDiscipline.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "platform/foundation/MainQueue.h"
#include "platform/foundation/ProgrammerError.h"

#include <functional>

namespace OrvaneAppKit {

using KQCanvasCore::LayoutChangeReason;
using KQCanvasCore::LayoutContext;
using KQCanvasCore::LayoutEngineNotifications;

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
        keys.push_back(key);
    return keys;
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
    for (const auto* name :
        {&OrvaneViewModel::activeLayerDidChange(), &CanvasPresentation::presentationDidChange(),
            &ToolState::currentToolDidChange(), &ToolState::toolDefaultsDidChange()}) {
        m_observations.push_back(center.addObserver(
            *name, nullptr, [this](const platform::Notification& note) { engineChanged(note); }));
    }
    observeEngine();
}

SelectionProxy::~SelectionProxy() = default;

SelectionProxy& SelectionProxy::shared()
{
    static SelectionProxy proxy(FrontmostDocumentTracker::shared());
    return proxy;
}

const std::vector<std::pair<std::string, SelectionFacet>>& SelectionProxy::facets()
{
    static const auto merged = [] {
        std::vector<std::pair<std::string, SelectionFacet>> table;
        std::unordered_map<std::string, std::size_t> positions;
        for (const auto* family :
            {&SelectionFacetTables::documentFacets(), &SelectionFacetTables::previewFacets(),
                &SelectionFacetTables::colourFacets(), &SelectionFacetTables::dashFacets(),
                &SelectionFacetTables::geometryFacets(), &SelectionFacetTables::proxyTargetFacets(),
                &SelectionFacetTables::shapeOptionFacets(), &SelectionFacetTables::textScaleFacets(),
                &SelectionFacetTables::pathNodeFacets(), &SelectionFacetTables::layerFacets(),
                &SelectionFacetTables::animationObjectFacets(), &SelectionFacetTables::animationFacets(),
                &SelectionFacetTables::textFacets(), &SelectionFacetTables::variantFacets()}) {
            for (const auto& [key, facet] : *family) {
                auto [found, inserted] = positions.try_emplace(key, table.size());
                if (inserted)
                    table.emplace_back(key, facet);
                else
                    table[found->second].second = facet;
            }
        }
        return table;
    }();
    return merged;
}

const SelectionFacet* SelectionProxy::facet(std::string_view key)
{
    auto index = indexOf(key);
    if (!index || *index >= facets().size())
        return nullptr;
    return &facets()[*index].second;
}

const std::vector<std::string>& SelectionProxy::allKeys()
{
    static const auto keys = [] {
        auto list = keysOf(facets());
        list.emplace_back(documentLoadedKey);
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

const std::vector<std::string>& SelectionProxy::textKeys()
{
    static const auto keys = keysOf(SelectionFacetTables::textFacets());
    return keys;
}

const std::vector<std::string>& SelectionProxy::marginKeys()
{
    static const std::vector<std::string> keys {"leftMarginValue", "rightMarginValue",
        "marginsVariationState", "marginsWeightNote", "marginsWeightNoteHidden"};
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

void SelectionProxy::setValue(const std::string& key, const InspectorValue& value)
{
    requireMainThread();
    auto viewModel = m_tracker.currentViewModel();
    if (!viewModel)
        return;
    const SelectionFacet* written = facet(key);
    if (!written || !written->setValue)
        return;
    written->setValue(*viewModel, value);
    if (auto name = InspectorUndoActionNames::name(key))
        nameUndoStep(*viewModel->controller(), *name);
    refresh(allKeys(), {key});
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
    Change change;
    const auto& keys = allKeys();
    std::optional<SelectionTargets::ReadScope> scope(std::in_place);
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
    if (!change.notifiedKeys.empty())
        notifyObservers(change);
    if (!change.changedKeys.empty()) {
        platform::UserInfo info;
        info.set(changedKeysKey, change.changedKeys);
        platform::NotificationCenter::defaultCenter().post(didRefresh, this, std::move(info));
    }
}

void SelectionProxy::engineChanged(const platform::Notification& notification)
{
    const auto* context = notification.userInfo.get<LayoutContext>(LayoutEngineNotifications::contextKey);
    if (!context) {
        refresh(allKeys());
        return;
    }
    bool dragging = false;
    if (auto engine = m_observedEngine.lock()) {
        if (notification.sender == static_cast<const void*>(engine.get()))
            dragging = engine->hasActiveDrag();
    }
    if (context->selectionChanged || context->itemsAdded || context->itemsRemoved || context->layersChanged
        || context->layerPropertiesChanged || context->itemLayerAssignmentsChanged
        || context->editingScopeChanged || context->canvasBoundsChanged || context->dragStateChanged) {
        refresh(allKeys());
        return;
    }
    if (context->itemsModified) {
        if (!dragging) {
            refresh(allKeys());
            return;
        }
        refresh(geometryKeys());
    }
    const auto& reasons = context->customReasons;
    if (reasons.empty())
        return;
    if (reasons.contains(drawingAttributesReason())) {
        refresh(allKeys());
        return;
    }
    if (reasons.contains(LayoutChangeReason::textSelection()))
        refresh(textKeys());
    if (reasons.contains(OrvaneViewModel::marginsReason()))
        refresh(marginKeys());
    if (reasons.contains(OrvaneViewModel::anchorPointReason()))
        refresh(geometryKeys());
}

void SelectionProxy::observeEngine()
{
    m_engineObservation.cancel();
    m_observedEngine.reset();
    auto viewModel = m_tracker.currentViewModel();
    if (!viewModel)
        return;
    std::shared_ptr<KQCanvasCore::BaseLayoutEngine> engine = viewModel->engine();
    m_observedEngine = engine;
    if (!engine)
        return;
    m_engineObservation = platform::NotificationCenter::defaultCenter().addObserver(
        LayoutEngineNotifications::didChange, static_cast<const void*>(engine.get()),
        [this](const platform::Notification& note) { engineChanged(note); });
}

void SelectionProxy::targetViewModelChanged()
{
    observeEngine();
    refresh(allKeys());
}

} // namespace OrvaneAppKit
