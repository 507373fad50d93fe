/*
 * Keeps the engine's table of thresholds per shape in step with the document and the compiled
 * symbol. Results come in through update() after a compile, or through refresh(), and both end in
 * apply(), which alone writes to the engine. Document changes arrive by subscription and either
 * clear the table, ask the store to compile again or refresh at once. Each of these requests
 * raises the shared generation counter, by which apply() tells a current result from an outdated
 * one.
 */
#include "OrvaneAppKit/StructureCommands/VariablePreviewThresholds.h"

#include "OrvaneAppKit/CompileStore/CompiledSymbol.h"
#include "OrvaneAppKit/CompileStore/CompiledSymbolStore.h"
#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Compile/VariableThresholds.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <algorithm>

namespace OrvaneAppKit {

using DocumentChange = KQFile::ModelCollectionChange<OrvaneCore::DocumentModel>;

VariablePreviewThresholds::VariablePreviewThresholds(
    OrvaneViewModel& viewModel, std::shared_ptr<CompiledSymbolStore> store)
    : m_viewModel(viewModel)
    , m_store(std::move(store))
{
    // The callback holds a pointer to this object, so the subscription is kept in a member, and a
    // copied object could not take it over.
    m_cancellables.push_back(m_viewModel.controller()->documents()->changePublisher().subscribe(
        [this](const DocumentChange& change) { documentsDidChange(change); }));
}

std::shared_ptr<OrvaneCore::AlternateModel> VariablePreviewThresholds::previewAlternate() const
{
    // Only the first document's settings decide whether the preview applies.
    const auto documents = m_viewModel.controller()->documents()->all();
    if (documents.empty())
        return nullptr;
    const auto& document = *documents.front();
    if (!document.valueDrivenShadingEnabled()
        || document.variableDefaultStyle() != OrvaneCore::VariableDefaultStyle::colour)
        return nullptr;
    auto alternate = m_viewModel.activeAlternate();
    // The scan over all shapes, groups and clip masks comes last, after the cheaper tests.
    if (!alternate || !documentHasValueDrivenSteps())
        return nullptr;
    return alternate;
}

bool VariablePreviewThresholds::documentHasValueDrivenSteps() const
{
    const auto& controller = *m_viewModel.controller();
    // A container needs all three conditions, whereas a shape counts by its step flag alone.
    const auto overridingStep = [](const auto& container) {
        return container->isValueDrivenShadingStep() && container->overridesChildColours()
            && container->colourOverride().has_value();
    };
    return std::ranges::any_of(controller.shapes()->all(),
               [](const auto& shape) { return shape->isValueDrivenShadingStep(); })
        || std::ranges::any_of(controller.groups()->all(), overridingStep)
        || std::ranges::any_of(controller.clipMasks()->all(), overridingStep);
}

void VariablePreviewThresholds::update(const CompiledSymbol& symbol)
{
    const auto alternate = previewAlternate();
    if (!alternate || symbol.alternateID() != alternate->id())
        return;
    // Raised only for the preview alternate, so a compile of another alternate does not make a
    // pending result outdated.
    const auto generation = ++m_generation;
    apply(OrvaneCore::variableThresholds(symbol.layers()), generation);
}

void VariablePreviewThresholds::refresh()
{
    const auto generation = ++m_generation;
    // Stays empty when the preview does not apply, and applying it then clears thresholds left in
    // the engine.
    Table table;
    if (const auto alternate = previewAlternate()) {
        // A stored symbol is used only while it is up to date; with no store, or an outdated
        // symbol, the layers are compiled here before the method goes on.
        const auto symbol
            = m_store && m_store->isUpToDate(alternate->id()) ? m_store->symbol(alternate->id()) : nullptr;
        table = OrvaneCore::variableThresholds(symbol ? symbol->layers() : m_viewModel.compiledLayers(alternate).layers);
    }
    apply(table, generation);
}

bool VariablePreviewThresholds::apply(const Table& table, std::int64_t generation)
{
    // If a caller took generation 4 and a refresh has since raised the counter to 5, the result
    // for 4 is dropped here.
    if (generation != m_generation)
        return false;
    auto* engine = dynamic_cast<OrvaneLayoutEngine*>(m_viewModel.engine().get());
    // True means that the generation was current, not that something changed: it is also the
    // answer without a matching engine or with an equal table.
    if (!engine || engine->variableThresholdsByShape == table)
        return true;
    // The table is in place before the items are marked as modified, so whatever redraws in
    // response finds the new values.
    engine->variableThresholdsByShape = table;
    engine->modified(engine->items());
    return true;
}

bool VariablePreviewThresholds::changeAffectsPreview(const DocumentChange& change)
{
    switch (change.kind) {
    case DocumentChange::Kind::inserted:
    case DocumentChange::Kind::deleted:
        return true;
    case DocumentChange::Kind::changed:
        return change.key == "valueDrivenShadingEnabled" || change.key == "variableDefaultStyleRaw";
    case DocumentChange::Kind::group:
        break;
    }
    // Reached only by a group, which counts as soon as one change in it does, however deeply
    // nested. An empty group does not count.
    return std::ranges::any_of(
        change.changes, [](const DocumentChange& each) { return changeAffectsPreview(each); });
}

void VariablePreviewThresholds::documentsDidChange(const DocumentChange& change)
{
    if (m_viewModel.isMutating() || !changeAffectsPreview(change))
        return;
    // Raised before the new result exists, so one requested before this change can no longer be
    // applied. refresh() raises it once more for its own result.
    const auto generation = ++m_generation;
    if (!previewAlternate())
        apply({}, generation);
    else if (m_store)
        m_store->scheduleRefresh();
    else
        refresh();
}

} // namespace OrvaneAppKit
