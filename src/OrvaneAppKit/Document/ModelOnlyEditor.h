// The editor state of a document that has no canvas (opened by a script or for export): the
// presentation it would show, the primary variant's first alternate as the one being edited, and
// the compile side with shapes placed as stored and no text outliner.
#pragma once

#include "OrvaneAppKit/CompileStore/CompiledSymbolHost.h"
#include "OrvaneAppKit/Document/DocumentEditor.h"

#include <memory>

namespace OrvaneAppKit {

class ModelOnlyEditor final : public DocumentEditor,
                              public CompiledSymbolHost,
                              public std::enable_shared_from_this<ModelOnlyEditor> {
public:
    explicit ModelOnlyEditor(std::shared_ptr<OrvaneCore::OrvaneModelController> controller);

    OrvaneCore::PresentationContext presentation() const override { return m_presentation; }
    void assignPresentation(const OrvaneCore::PresentationContext& presentation) override;
    void rebuild() override { ++m_rebuildCount; }
    void setMutating(bool mutating) override { m_isMutating = mutating; }
    std::shared_ptr<OrvaneCore::AlternateModel> activeAlternate() const override;
    std::shared_ptr<CompiledSymbolHost> compileHost() override { return shared_from_this(); }
    const void* notificationSender() const override { return this; }

    std::shared_ptr<OrvaneCore::OrvaneModelController> controller() const override { return m_controller; }
    void raiseWarnings(const std::vector<OrvaneWarning>& warnings) override;
    std::shared_ptr<CompiledSymbolStore> compiledSymbolStore() const override { return m_store; }
    void setCompiledSymbolStore(std::shared_ptr<CompiledSymbolStore> store) override
    {
        m_store = std::move(store);
    }

    bool isMutating() const { return m_isMutating; }
    int rebuildCount() const { return m_rebuildCount; }

private:
    std::shared_ptr<OrvaneCore::OrvaneModelController> m_controller;
    OrvaneCore::PresentationContext m_presentation;
    std::shared_ptr<CompiledSymbolStore> m_store;
    bool m_isMutating = false;
    int m_rebuildCount = 0;
};

} // namespace OrvaneAppKit
