// The document's editor state when it is the editor's view model: the view model as the document
// and the background compile see it (its placements and text outlines included), and the slot
// that keeps the view model's compiled-symbol store.
#pragma once

#include "OrvaneAppKit/CompileStore/CompiledSymbolHost.h"
#include "OrvaneAppKit/Document/DocumentEditor.h"

#include <memory>

namespace OrvaneAppKit {

class OrvaneViewModel;

class ViewModelEditor final : public DocumentEditor,
                              public CompiledSymbolHost,
                              public std::enable_shared_from_this<ViewModelEditor> {
public:
    // A new view model over the controller.
    static std::shared_ptr<ViewModelEditor> make(
        std::shared_ptr<OrvaneCore::OrvaneModelController> controller);
    explicit ViewModelEditor(std::shared_ptr<OrvaneViewModel> viewModel);

    const std::shared_ptr<OrvaneViewModel>& viewModel() const { return m_viewModel; }

    OrvaneCore::PresentationContext presentation() const override;
    void assignPresentation(const OrvaneCore::PresentationContext& presentation) override;
    void rebuild() override;
    bool isMutating() const override;
    void setMutating(bool mutating) override;
    std::shared_ptr<OrvaneCore::AlternateModel> activeAlternate() const override;
    std::shared_ptr<CompiledSymbolHost> compileHost() override { return shared_from_this(); }
    platform::Signal<>& animationPaletteSettingsDidChange() const override;
    platform::Signal<>& modelDidChange() const override;
    platform::Signal<>& structureDidChange() const override;
    platform::Signal<>& presentationDidChange() const override;

    std::shared_ptr<OrvaneCore::OrvaneModelController> controller() const override;
    // The canvas's container transforms and text outlines, so that the background compile and
    // every export made through this host compile what the canvas shows.
    OrvaneCore::CompileSnapshotBuilder::Transform compileTransform(
        const OrvaneCore::AlternateModel& alternate) const override;
    OrvaneCore::CompileSnapshotBuilder::TextOutline textOutliner() const override;
    void raiseWarnings(const std::vector<OrvaneWarning>& warnings) override;
    std::shared_ptr<CompiledSymbolStore> compiledSymbolStore() const override { return m_store; }
    // The view model's preview compiles share the store's shape products.
    void setCompiledSymbolStore(std::shared_ptr<CompiledSymbolStore> store) override;
    // Finished compiles bring the view model's variable-colour preview up to date.
    void updateVariableThresholds(const CompiledSymbol& symbol) override;

private:
    std::shared_ptr<OrvaneViewModel> m_viewModel;
    std::shared_ptr<CompiledSymbolStore> m_store;
};

} // namespace OrvaneAppKit
