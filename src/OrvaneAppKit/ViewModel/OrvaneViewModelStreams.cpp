// The view model's reaction to the document collection, to closing change groups and to the
// shown alternate's deletion: the variable-colour preview follows the document's shading settings,
// groups left empty by a change group go once it has closed, and the canvas follows the alternate
// it falls back to when the one it showed is deleted.
#include "OrvaneAppKit/CompileStore/CompiledSymbol.h"
#include "OrvaneAppKit/CompileStore/CompiledSymbolStore.h"
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/ViewModel/EmptyGroupPruning.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Compile/VariableThresholds.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "platform/foundation/MainQueue.h"

#include <algorithm>

namespace OrvaneAppKit {

void OrvaneViewModel::subscribeToDocumentStreams()
{
    std::weak_ptr<OrvaneViewModel> weakSelf = weak_from_this();
    m_cancellables.push_back(m_controller->documents()->changePublisher().subscribe(
        [weakSelf](const KQFile::ModelCollectionChange<OrvaneCore::DocumentModel>& change) {
            if (auto self = weakSelf.lock())
                self->handleDocumentChange(change);
        }));
}

void OrvaneViewModel::subscribeToChangeGroupClosing()
{
    // The pruning listens for closing change groups itself, holding the view model weakly.
    m_emptyGroupPruning = EmptyGroupPruning::attach(shared_from_this());
}

namespace {

bool deletesAlternate(
    const KQFile::ModelCollectionChange<OrvaneCore::AlternateModel>& change, const KQFile::ModelID& id)
{
    using Kind = KQFile::ModelCollectionChange<OrvaneCore::AlternateModel>::Kind;
    if (change.kind == Kind::deleted)
        return change.object && change.object->id() == id;
    return change.kind == Kind::group
        && std::ranges::any_of(change.changes, [&](const auto& each) { return deletesAlternate(each, id); });
}

} // namespace

void OrvaneViewModel::followDeletedShownAlternate(
    const KQFile::ModelCollectionChange<OrvaneCore::AlternateModel>& change)
{
    if (!m_shownAlternateID || !deletesAlternate(change, *m_shownAlternateID))
        return;
    // On the next turn, once whatever deletes it (a command, an undo, a script) has done: its
    // variant and layers may still be going.
    std::weak_ptr<OrvaneViewModel> weakSelf = weak_from_this();
    platform::MainQueue::shared()->async([weakSelf] {
        const auto self = weakSelf.lock();
        const auto fallback = self ? self->activeAlternate() : nullptr;
        if (fallback && self->m_shownAlternateID != fallback->id())
            self->setActiveAlternate(fallback);
    });
}

void OrvaneViewModel::handleDocumentChange(
    const KQFile::ModelCollectionChange<OrvaneCore::DocumentModel>& change)
{
    if (m_isMutating || !changeAffectsVariablePreview(change))
        return;
    requestVariableThresholds();
}

bool OrvaneViewModel::changeAffectsVariablePreview(
    const KQFile::ModelCollectionChange<OrvaneCore::DocumentModel>& change)
{
    using Kind = KQFile::ModelCollectionChange<OrvaneCore::DocumentModel>::Kind;
    switch (change.kind) {
    case Kind::inserted:
    case Kind::deleted:
        return true;
    case Kind::changed:
        return change.key == "valueDrivenShadingEnabled" || change.key == "variableDefaultStyleRaw";
    case Kind::group:
        break;
    }
    return std::ranges::any_of(
        change.changes, [](const auto& each) { return changeAffectsVariablePreview(each); });
}

void OrvaneViewModel::requestVariableThresholds()
{
    const std::int64_t generation = ++m_variablePreviewGeneration;
    const auto alternate = variablePreviewAlternate();
    if (!alternate) {
        applyVariableThresholds({}, generation);
        return;
    }
    if (const auto store = compiledSymbolStore()) {
        store->scheduleRefresh();
        return;
    }
    applyVariableThresholds(
        OrvaneCore::variableThresholds(m_previewCompile.compiledLayers(alternate).layers), generation);
}

void OrvaneViewModel::updateVariableThresholds(const CompiledSymbol& symbol)
{
    const auto alternate = variablePreviewAlternate();
    if (!alternate || symbol.alternateID() != alternate->id())
        return;
    const std::int64_t generation = ++m_variablePreviewGeneration;
    applyVariableThresholds(OrvaneCore::variableThresholds(symbol.layers()), generation);
}

bool OrvaneViewModel::applyVariableThresholds(
    const std::unordered_map<KQFile::ModelID, double>& thresholds, std::int64_t generation)
{
    if (generation != m_variablePreviewGeneration)
        return false;
    auto* engine = dynamic_cast<OrvaneLayoutEngine*>(m_engine.get());
    if (!engine || engine->variableThresholdsByShape == thresholds)
        return true;
    engine->variableThresholdsByShape = thresholds;
    engine->modified(engine->items());
    return true;
}

} // namespace OrvaneAppKit
