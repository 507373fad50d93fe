// A one-layer document open in a view model, with helpers to add objects to it and to take a
// snapshot of every stored object, for edit command tests that undo to an identical model.
#pragma once

#include "OrvaneAppKit/ViewModel/tests/ViewModelTestSupport.h"
#include "OrvaneCore/Shape/SampleSymbol.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace OrvaneAppKit::Testing {

// Every stored object of the document by identifier text, with its coded fields.
inline std::map<std::string, KQFile::ObjectDictionary> modelSnapshot(
    const OrvaneCore::OrvaneModelController& controller)
{
    std::map<std::string, KQFile::ObjectDictionary> snapshot;
    auto take = [&](const auto& collection) {
        for (const auto& object : collection->all()) {
            if (auto fields = object->encode())
                snapshot[object->id().stringValue()] = *fields;
        }
    };
    take(controller.layers());
    take(controller.shapes());
    take(controller.groups());
    take(controller.clipMasks());
    take(controller.images());
    take(controller.proxies());
    take(controller.adornments());
    take(controller.slashes());
    return snapshot;
}

class EditCommandTest : public ::testing::Test {
protected:
    TestDocument document;
    OrvaneCore::SampleSymbol::Skeleton skeleton
        = OrvaneCore::SampleSymbol::populateEmpty(*document.controller, "sample");
    std::shared_ptr<OrvaneCore::LayerModel> layer = skeleton.layer;
    std::shared_ptr<OrvaneViewModel> viewModel;

    void open() { viewModel = document.open(); }
    KQCanvasCore::BaseLayoutEngine& engine() { return *viewModel->engine(); }
    OrvaneCore::OrvaneModelController& controller() { return *document.controller; }

    std::shared_ptr<OrvaneCore::ShapeModel> addShape(platform::Rect rect, std::int64_t zOrder = 0,
        const std::function<void(OrvaneCore::ShapeModel&)>& more = {})
    {
        return controller().shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& shape) {
            shape.setGeometry(OrvaneCore::ShapeGeometry::rectangle(rect));
            shape.setParentLayerID(layer->id());
            shape.setZOrder(zOrder);
            if (more)
                more(shape);
        });
    }
    std::shared_ptr<OrvaneCore::GroupModel> addGroup(
        std::optional<KQFile::ModelID> parentGroup = std::nullopt, std::int64_t zOrder = 0)
    {
        return controller().groups()->newObject(std::nullopt, [&](OrvaneCore::GroupModel& group) {
            group.setParentLayerID(layer->id());
            group.setParentGroupID(parentGroup);
            group.setZOrder(zOrder);
        });
    }

    void select(const std::vector<KQFile::ModelID>& ids)
    {
        KQCanvasCore::LayoutItems items;
        for (const auto& id : ids) {
            auto item = viewModel->items().item(id);
            ASSERT_TRUE(item) << id.stringValue();
            items.push_back(item);
        }
        engine().selection().select(items, false);
    }

    // Runs the command as one user event, as the window does.
    template<class Command> void asOneEvent(Command&& command)
    {
        document.undo->beginUndoGrouping();
        command();
        document.undo->endUndoGrouping();
    }
};

} // namespace OrvaneAppKit::Testing
