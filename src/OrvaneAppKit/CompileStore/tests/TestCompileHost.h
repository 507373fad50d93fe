// A stand-in for the view model in tests of the compiled-symbol store and its users: a model
// controller, an optional edited alternate, the store slot, and the warnings raised.
#pragma once

#include "OrvaneAppKit/CompileStore/CompiledSymbolHost.h"
#include "OrvaneAppKit/CompileStore/CompiledSymbolStore.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/SampleSymbol.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Package/OrvaneModelController.h"

#include <memory>
#include <string>
#include <vector>

namespace OrvaneAppKitTests {

// Each override reads or writes a public member, so a test can set up the host directly and
// inspect what the code under test left in it. The model exists from construction on; the active
// alternate and the store start out null.
class TestCompileHost : public OrvaneAppKit::CompiledSymbolHost {
public:
    TestCompileHost()
        : model(OrvaneCore::OrvaneModelController::create())
    {
    }

    std::shared_ptr<OrvaneCore::OrvaneModelController> controller() const override { return model; }
    std::shared_ptr<OrvaneCore::AlternateModel> activeAlternate() const override { return active; }
    void raiseWarnings(const std::vector<OrvaneAppKit::OrvaneWarning>& list) override
    {
        // Appends rather than replaces, so the list holds the warnings of successive calls in the
        // order they were raised.
        warnings.insert(warnings.end(), list.begin(), list.end());
    }
    std::shared_ptr<OrvaneAppKit::CompiledSymbolStore> compiledSymbolStore() const override { return store; }
    void setCompiledSymbolStore(std::shared_ptr<OrvaneAppKit::CompiledSymbolStore> value) override
    {
        store = std::move(value);
    }

    // A variant with one alternate holding one empty layer.
    std::shared_ptr<OrvaneCore::VariantModel> addVariant(const std::string& suffix, std::int64_t zOrder)
    {
        auto variant = model->variants()->newObject(std::nullopt, [&](OrvaneCore::VariantModel& made) {
            made.setNameSuffix(suffix);
            made.setZOrder(zOrder);
        });
        // The order matters: the alternate is made for an existing variant, and the layer below is
        // tied to the alternate through its ID.
        auto alternate = OrvaneCore::SampleSymbol::makePrimaryAlternate(*model, *variant);
        model->layers()->newObject(std::nullopt, [&](OrvaneCore::LayerModel& layer) {
            layer.setName("Layer 1");
            layer.setAlternateID(alternate->id());
        });
        return variant;
    }

    std::shared_ptr<OrvaneCore::OrvaneModelController> model;
    // Null until a test assigns it, which the code under test sees as no alternate being edited.
    std::shared_ptr<OrvaneCore::AlternateModel> active;
    // Filled through setCompiledSymbolStore or directly by a test; assigning another store gives
    // up the host's share in the earlier one.
    std::shared_ptr<OrvaneAppKit::CompiledSymbolStore> store;
    std::vector<OrvaneAppKit::OrvaneWarning> warnings;
};

} // namespace OrvaneAppKitTests
