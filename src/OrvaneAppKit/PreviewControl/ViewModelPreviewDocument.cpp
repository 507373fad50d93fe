/*
 * Answers a preview palette's questions about one document by passing them to its view model or
 * its compiled-symbol store. Questions about compiling go through store(), which looks the store
 * up again on each call. Without a host there is no store: the answers are then null or false, and
 * requests do nothing. The blank state lives as long as this object and so carries over between
 * conversions.
 */
#include "OrvaneAppKit/PreviewControl/ViewModelPreviewDocument.h"

#include "OrvaneAppKit/CompileStore/CompiledSymbolHost.h"
#include "OrvaneAppKit/CompileStore/CompiledSymbolStore.h"
#include "OrvaneAppKit/ViewModel/OrvaneViewModel.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/DocumentModel.h"
#include "OrvaneCore/Document/VariantModel.h"

namespace OrvaneAppKit {

// The callback takes its weak pointer from m_host, because the host parameter has already been
// moved from when the body runs. A strong pointer here would let the callback extend the host's
// life.
ViewModelPreviewDocument::ViewModelPreviewDocument(
    std::shared_ptr<OrvaneViewModel> viewModel, std::shared_ptr<CompiledSymbolHost> host)
    : m_viewModel(std::move(viewModel))
    , m_host(std::move(host))
{
    // The warning goes where the compile's own warnings go: the document window shows it.
    m_blank.raiseWarning = [weak = std::weak_ptr<CompiledSymbolHost>(m_host)](
                               const std::string& title, const std::string& detail) {
        if (auto host = weak.lock())
            host->raiseWarnings({OrvaneWarning {title, detail}});
    };
}

const void* ViewModelPreviewDocument::identity() const
{
    // The view model's address stands for the document, so two of these objects over one view
    // model have the same identity.
    return m_viewModel.get();
}

platform::Signal<>& ViewModelPreviewDocument::presentationDidChange() const
{
    return m_viewModel->presentation().presentationDidChange();
}

platform::Signal<>& ViewModelPreviewDocument::activeVariantDidChange() const
{
    return m_viewModel->activeVariantDidChange();
}

std::shared_ptr<CompiledSymbolStore> ViewModelPreviewDocument::store()
{
    auto store = m_host ? CompiledSymbolStore::of(m_host) : nullptr;
    // Fills an empty slot in the view model and leaves a store already set there in place.
    if (store && m_viewModel && !m_viewModel->compiledSymbolStore())
        m_viewModel->setCompiledSymbolStore(store);
    return store;
}

std::optional<KQFile::ModelID> ViewModelPreviewDocument::activeAlternateID() const
{
    auto alternate = m_viewModel ? m_viewModel->activeAlternate() : nullptr;
    if (!alternate)
        return std::nullopt;
    return alternate->id();
}

OrvaneCore::PresentationContext ViewModelPreviewDocument::resolvedPresentation() const
{
    return m_viewModel ? m_viewModel->presentation().resolvedPresentation()
                       : OrvaneCore::PresentationContext {};
}

std::string ViewModelPreviewDocument::previewedSymbolName() const
{
    if (!m_viewModel || !m_viewModel->controller() || !m_viewModel->controller()->document())
        return {};
    std::string name = m_viewModel->controller()->document()->symbolName();
    if (auto variant = m_viewModel->activeVariant())
        name += variant->nameSuffix();
    return name;
}

std::shared_ptr<CompiledSymbol> ViewModelPreviewDocument::compiledSymbol(const KQFile::ModelID& alternate)
{
    auto compiled = store();
    return compiled ? compiled->symbol(alternate) : nullptr;
}

bool ViewModelPreviewDocument::isUpToDate(const KQFile::ModelID& alternate)
{
    // No store counts as out of date here, while isCompileBusy reads the same absence as idle.
    auto compiled = store();
    return compiled && compiled->isUpToDate(alternate);
}

bool ViewModelPreviewDocument::isCompileBusy()
{
    auto compiled = store();
    return compiled && compiled->isBusy();
}

void ViewModelPreviewDocument::requestWrite(const KQFile::ModelID& alternate)
{
    if (auto compiled = store())
        compiled->requestWrite(alternate);
}

void ViewModelPreviewDocument::scheduleRefresh()
{
    if (auto compiled = store())
        compiled->scheduleRefresh();
}

std::optional<std::vector<CarBuilder::Master>> ViewModelPreviewDocument::previewMasters(
    std::optional<ConvertedMasters> converted, const std::vector<std::string>& advisories,
    std::string_view label)
{
    // The qualified name is needed: plain previewMasters would find this member, not the free
    // function that takes the blank state.
    return OrvaneAppKit::previewMasters(std::move(converted), advisories, label, m_blank);
}

} // namespace OrvaneAppKit
