// A document whose primary variant has one alternate with a layer, open in a view model, with
// helpers to draw filled boxes and to find what the structure commands made.
#pragma once

#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "OrvaneCore/Document/AlternateModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "OrvaneCore/Document/ProxyModel.h"
#include "OrvaneCore/Document/VariantModel.h"
#include "OrvaneCore/Shape/SampleSymbol.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <gtest/gtest.h>
#include <memory>

namespace OrvaneAppKit::Testing {

// Objects can be added from the start, since the controller, variant and primary alternate exist
// once the fixture is built. The view model stays null until open() is called, and the tests of
// derived fixtures usually draw first and open afterwards.
class StructureCommandTest : public ::testing::Test {
protected:
    TestDocument document;
    // Must stay above the variant and the primary alternate, which are initialised from it in
    // turn.
    OrvaneCore::SampleSymbol::Skeleton skeleton
        = OrvaneCore::SampleSymbol::populateEmpty(*document.controller, "sample");
    std::shared_ptr<OrvaneCore::VariantModel> variant = skeleton.variant;
    std::shared_ptr<OrvaneCore::AlternateModel> primary = variant->primaryAlternate();
    std::shared_ptr<OrvaneViewModel> viewModel;

    void open() { viewModel = document.open(); }
    OrvaneCore::OrvaneModelController& controller() { return *document.controller; }

    // A filled box of the three weights' rectangles (the regular one at every weight when only it
    // is given).
    std::shared_ptr<OrvaneCore::ShapeModel> addBox(const OrvaneCore::LayerModel& layer,
        platform::Rect regular, std::optional<platform::Rect> ultralight = std::nullopt,
        std::optional<platform::Rect> black = std::nullopt)
    {
        return controller().shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& shape) {
            shape.setParentLayerID(layer.id());
            shape.setGeometry(OrvaneCore::ShapeGeometry::rectangle(regular));
            shape.setFill(OrvaneCore::Paint {OrvaneCore::MonoAssignment::solid,
                OrvaneCore::TierAssignment::primary, OrvaneCore::MultiAssignment::tint()});
            // Separate master geometries are set as soon as one of the two is given, and the other
            // falls back to the regular rectangle. With an ultralight one alone, for instance, the
            // black master equals the regular master.
            if (ultralight || black)
                shape.setMasterGeometries(OrvaneCore::ShapeGeometry::rectangle(regular),
                    OrvaneCore::ShapeGeometry::rectangle(ultralight.value_or(regular)),
                    OrvaneCore::ShapeGeometry::rectangle(black.value_or(regular)));
        });
    }
    std::shared_ptr<OrvaneCore::LayerModel> addLayer(const OrvaneCore::AlternateModel& alternate)
    {
        return controller().layers()->newObject(std::nullopt, [&](OrvaneCore::LayerModel& layer) {
            layer.setAlternateID(alternate.id());
            // Taken from the number of layers the alternate has, so the value grows as layers are
            // added.
            layer.setZOrder(static_cast<std::int64_t>(alternate.layers().size()));
        });
    }
    std::shared_ptr<OrvaneCore::AlternateModel> addAlternate(OrvaneCore::AlternateDirection direction,
        std::vector<std::string> localeSet, const std::shared_ptr<OrvaneCore::VariantModel>& owner = nullptr)
    {
        // Without an owner the alternate goes to the fixture's own variant.
        const auto parent = owner ? owner : variant;
        auto alternate
            = controller().alternates()->newObject(std::nullopt, [&](OrvaneCore::AlternateModel& made) {
                  made.setParentVariantID(parent->id());
                  made.setZOrder(static_cast<std::int64_t>(parent->alternates().size()));
                  made.setDirection(direction);
                  // The closure holds the parameter by reference and empties it here, so it is
                  // good for a single run.
                  made.setLocaleSet(std::move(localeSet));
              });
        // The new alternate gets one layer straight away, which is also the count that onlyProxy()
        // asks for.
        addLayer(*alternate);
        return alternate;
    }
    // Answers null unless the alternate has exactly one layer and that layer exactly one proxy.
    // The layer count is tested first, so front() is never called on an empty list, and callers
    // can treat null as "not the expected shape".
    static std::shared_ptr<OrvaneCore::ProxyModel> onlyProxy(const OrvaneCore::AlternateModel& alternate)
    {
        const auto layers = alternate.orderedLayers();
        if (layers.size() != 1 || layers.front()->childProxies().size() != 1)
            return nullptr;
        return layers.front()->childProxies().front();
    }
};

} // namespace OrvaneAppKit::Testing
