// A document window's editor as a preview palette follows it: its view model, and its compile host
// with the compiled-symbol store kept in it. Keeps the view model's preview blank reason, so that
// the warning is raised once for each new reason.
#pragma once

#include "OrvaneAppKit/PreviewCatalog/PreviewMasters.h"
#include "OrvaneAppKit/PreviewControl/PreviewDocument.h"

namespace OrvaneAppKit {

class CompiledSymbolHost;
class CompiledSymbolStore;
class OrvaneViewModel;

class ViewModelPreviewDocument final : public PreviewDocument {
public:
    ViewModelPreviewDocument(
        std::shared_ptr<OrvaneViewModel> viewModel, std::shared_ptr<CompiledSymbolHost> host);

    const void* identity() const override;
    std::shared_ptr<CompiledSymbolStore> compileStore() override { return store(); }
    std::optional<KQFile::ModelID> activeAlternateID() const override;
    platform::Signal<>& presentationDidChange() const override;
    platform::Signal<>& activeVariantDidChange() const override;
    OrvaneCore::PresentationContext resolvedPresentation() const override;
    std::string previewedSymbolName() const override;
    std::shared_ptr<CompiledSymbol> compiledSymbol(const KQFile::ModelID& alternate) override;
    bool isUpToDate(const KQFile::ModelID& alternate) override;
    bool isCompileBusy() override;
    void requestWrite(const KQFile::ModelID& alternate) override;
    void scheduleRefresh() override;
    std::optional<std::vector<CarBuilder::Master>> previewMasters(std::optional<ConvertedMasters> converted,
        const std::vector<std::string>& advisories, std::string_view label) override;

    const std::optional<std::string>& previewBlankReason() const { return m_blank.previewBlankReason; }
    const std::shared_ptr<OrvaneViewModel>& viewModel() const { return m_viewModel; }

private:
    std::shared_ptr<CompiledSymbolStore> store();

    std::shared_ptr<OrvaneViewModel> m_viewModel;
    std::shared_ptr<CompiledSymbolHost> m_host;
    PreviewBlankState m_blank;
};

} // namespace OrvaneAppKit
