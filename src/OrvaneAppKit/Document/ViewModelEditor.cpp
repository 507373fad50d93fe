/*
 * Adapts the view model to the interfaces that the document and the background compile work with.
 * Most calls and signals are passed straight to the view model or to its presentation, preview
 * compile or engine. The adapter itself holds only the shared view model and the compiled-symbol
 * store, and it turns structured warnings into plain lines.
 */
#include "OrvaneAppKit/Document/ViewModelEditor.h"

#include "OrvaneAppKit/EditorEngine/OrvaneLayoutEngine.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"

namespace OrvaneAppKit {

std::shared_ptr<ViewModelEditor> ViewModelEditor::make(
    std::shared_ptr<OrvaneCore::OrvaneModelController> controller)
{
    // The editor's own engine: presentation colours, guides and the editor's drawing flags.
    OrvaneViewModel::Services services;
    services.engine = std::make_shared<OrvaneLayoutEngine>();
    // The editor has to be owned by a shared pointer, because compileHost() hands out
    // shared_from_this(), which throws for an object without such an owner.
    return std::make_shared<ViewModelEditor>(
        OrvaneViewModel::make(std::move(controller), std::move(services)));
}

ViewModelEditor::ViewModelEditor(std::shared_ptr<OrvaneViewModel> viewModel)
    : m_viewModel(std::move(viewModel))
{
}

OrvaneCore::CompileSnapshotBuilder::Transform ViewModelEditor::compileTransform(
    const OrvaneCore::AlternateModel& alternate) const
{
    return m_viewModel->previewCompile().compileTransforms(alternate).transform;
}

OrvaneCore::CompileSnapshotBuilder::TextOutline ViewModelEditor::textOutliner() const
{
    return m_viewModel->previewCompile().canvasTextOutline();
}

platform::Signal<>& ViewModelEditor::modelDidChange() const
{
    return m_viewModel->modelDidChange();
}

platform::Signal<>& ViewModelEditor::structureDidChange() const
{
    return m_viewModel->structureDidChange();
}

platform::Signal<>& ViewModelEditor::animationPaletteSettingsDidChange() const
{
    return m_viewModel->animationPaletteSettingsDidChange();
}

// This signal comes from the view model's presentation object, unlike the model and structure
// signals, which the view model provides itself.
platform::Signal<>& ViewModelEditor::presentationDidChange() const
{
    return m_viewModel->presentation().presentationDidChange();
}

OrvaneCore::PresentationContext ViewModelEditor::presentation() const
{
    return m_viewModel->presentation().presentation();
}

// Sets the presentation on the engine directly, whereas presentation() reads from the view model's
// presentation object. OrvaneDocument::changePresentation does not come this way for this editor:
// it calls setPresentation on that object, which also announces the change.
void ViewModelEditor::assignPresentation(const OrvaneCore::PresentationContext& presentation)
{
    m_viewModel->engine()->setPresentation(presentation);
}

void ViewModelEditor::rebuild()
{
    m_viewModel->rebuild();
}

bool ViewModelEditor::isMutating() const
{
    return m_viewModel->isMutating();
}

void ViewModelEditor::setMutating(bool mutating)
{
    m_viewModel->setMutating(mutating);
}

std::shared_ptr<OrvaneCore::AlternateModel> ViewModelEditor::activeAlternate() const
{
    return m_viewModel->activeAlternate();
}

std::shared_ptr<OrvaneCore::OrvaneModelController> ViewModelEditor::controller() const
{
    return m_viewModel->controller();
}

void ViewModelEditor::setCompiledSymbolStore(std::shared_ptr<CompiledSymbolStore> store)
{
    // The store is moved into the member first, so the view model must be given the member; the
    // parameter is empty by then. Both then share one store, and compiledSymbolStore() returns the
    // same one.
    m_store = std::move(store);
    m_viewModel->setCompiledSymbolStore(m_store);
}

void ViewModelEditor::updateVariableThresholds(const CompiledSymbol& symbol)
{
    m_viewModel->updateVariableThresholds(symbol);
}

// The view model takes plain texts, so title and detail are joined by a spaced dash: "Nothing was
// exported" and "Details" become "Nothing was exported — Details". Order is kept, and an empty
// list is still passed on.
void ViewModelEditor::raiseWarnings(const std::vector<OrvaneWarning>& warnings)
{
    std::vector<std::string> texts;
    for (const auto& warning : warnings) {
        std::string text = warning.title;
        text += " \u2014 ";
        text += warning.detail;
        texts.push_back(std::move(text));
    }
    m_viewModel->raiseWarnings(texts);
}

} // namespace OrvaneAppKit
