// A document for the palettes' tests: the sample symbol in a window, frontmost for a tracker of
// the test's own, with three layers, a group of two shapes, a clip mask with a mask and a content
// shape, and a compound path of two subpaths.
#pragma once

#include "OrvaneAppKit/Inspection/FrontmostDocumentTracker.h"
#include "OrvaneAppKitWidgets/DocumentWindow/tests/WindowTestSupport.h"
#include "OrvaneCore/Document/ClipMaskModel.h"
#include "OrvaneCore/Document/DocumentCollections.h"
#include "OrvaneCore/Document/GroupModel.h"
#include "OrvaneCore/Document/LayerModel.h"
#include "platform/foundation/UndoManager.h"

#include <QApplication>
#include <functional>

namespace OrvaneAppKitWidgets::Testing {

// Builds its sample content once, in the constructor, on the document that the window fixture
// already holds, and keeps a pointer to each model so tests can address it directly. The fixture
// is declared before the tracker, so it exists first and is destroyed last, after the tracker that
// was given its view model. The helpers below then drive selection and undo through that same
// fixture.
struct PaletteDocument {
    WindowFixture f;
    FrontmostDocumentTracker tracker;
    std::shared_ptr<OrvaneCore::LayerModel> layer;
    std::shared_ptr<OrvaneCore::LayerModel> badgeLayer;
    std::shared_ptr<OrvaneCore::LayerModel> backLayer;
    std::shared_ptr<OrvaneCore::GroupModel> group;
    std::shared_ptr<OrvaneCore::ShapeModel> groupedA;
    std::shared_ptr<OrvaneCore::ShapeModel> groupedB;
    std::shared_ptr<OrvaneCore::ClipMaskModel> clip;
    std::shared_ptr<OrvaneCore::ShapeModel> maskShape;
    std::shared_ptr<OrvaneCore::ShapeModel> contentShape;
    std::shared_ptr<OrvaneCore::ShapeModel> compound;

    PaletteDocument()
    {
        auto& controller = *f.document.controller;
        // The layer already active in the fixture is reused and renamed, so only two more are
        // created to reach three. Their z-orders are 0 for Back, 10 for Symbol and 20 for Badge,
        // which differs from the order of creation.
        layer = f.viewModel->activeLayer();
        layer->setName("Symbol");
        layer->setZOrder(10);
        const auto alternate = f.viewModel->activeAlternate();
        badgeLayer = controller.layers()->newObject(std::nullopt, [&](OrvaneCore::LayerModel& made) {
            made.setAlternateID(alternate->id());
            made.setName("Badge");
            made.setZOrder(20);
            made.setRole(OrvaneCore::LayerRole::badge);
            made.setPaletteColour({0.9, 0.2, 0.2, 1});
        });
        backLayer = controller.layers()->newObject(std::nullopt, [&](OrvaneCore::LayerModel& made) {
            made.setAlternateID(alternate->id());
            made.setName("Back");
            made.setZOrder(0);
            made.setPaletteColour({0.2, 0.6, 0.3, 1});
        });
        group = controller.groups()->newObject(std::nullopt, [&](OrvaneCore::GroupModel& made) {
            made.setParentLayerID(layer->id());
            made.setName("Group");
            made.setZOrder(50);
        });
        // The z-orders run against creation order: Inner A is made first with 2, Inner B second
        // with 1. A list sorted by z-order therefore can't be mistaken for one in creation order.
        // The group must exist by now, because the setup reads its id.
        groupedA = shape("Inner A", platform::Rect::make(10, 10, 20, 20), [&](OrvaneCore::ShapeModel& made) {
            made.setParentGroupID(group->id());
            made.setZOrder(2);
        });
        groupedB = shape("Inner B", platform::Rect::make(40, 10, 20, 20), [&](OrvaneCore::ShapeModel& made) {
            made.setParentGroupID(group->id());
            made.setZOrder(1);
        });
        clip = controller.clipMasks()->newObject(std::nullopt, [&](OrvaneCore::ClipMaskModel& made) {
            made.setParentLayerID(layer->id());
            made.setZOrder(40);
        });
        // Clip role 0 marks the mask and 1 the content. The mask spans x 0 to 60 and the content x
        // 10 to 90, so the last 30 units of the content lie outside the mask.
        maskShape = shape("Mask", platform::Rect::make(0, 40, 60, 30), [&](OrvaneCore::ShapeModel& made) {
            made.setClipMaskID(clip->id());
            made.setClipRole(0);
        });
        contentShape
            = shape("Content", platform::Rect::make(10, 45, 80, 10), [&](OrvaneCore::ShapeModel& made) {
                  made.setClipMaskID(clip->id());
                  made.setClipRole(1);
              });
        compound = controller.shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& made) {
            made.setParentLayerID(layer->id());
            made.setName("Compound");
            made.setZOrder(30);
            made.setGeometry(OrvaneCore::ShapeGeometry::path(twoSubpaths()));
        });
        // Settling comes before the undo stack is emptied, so actions registered while settling
        // are dropped too and tests start with nothing to undo. The tracker gets the view model
        // last, when the content is complete.
        f.settle();
        f.document.undo->removeAllActions();
        tracker.setCurrentViewModel(f.viewModel);
    }

    // Needs the layer to be set already, since every shape gets it as parent, including those that
    // also belong to the group or the clip mask. The setup runs last, so it can override the name,
    // geometry or parent given here.
    template<class Setup>
    std::shared_ptr<OrvaneCore::ShapeModel> shape(
        const std::string& name, platform::Rect frame, Setup&& setup)
    {
        return f.document.controller->shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& made) {
            made.setName(name);
            made.setGeometry(OrvaneCore::ShapeGeometry::rectangle(frame));
            made.setParentLayerID(layer->id());
            setup(made);
        });
    }

    static KQCanvasPaths::PathGeometry twoSubpaths()
    {
        KQCanvasPaths::PathGeometry path;
        for (int index = 0; index < 2; ++index) {
            KQCanvasPaths::PathSubpath subpath;
            subpath.id = platform::UUID::random();
            // Index 0 gives the triangle (100,0), (110,20), (100,20) and index 1 the same one
            // moved 20 to the right, leaving a gap of 10 between them. Ids are random, so they
            // differ on each call.
            for (const platform::Point point : {platform::Point {100.0 + 20 * index, 0},
                     platform::Point {110.0 + 20 * index, 20}, platform::Point {100.0 + 20 * index, 20}}) {
                KQCanvasPaths::PathNode node;
                node.id = platform::UUID::random();
                node.point = point;
                subpath.nodes.push_back(node);
            }
            subpath.isClosed = true;
            path.subpaths.push_back(subpath);
        }
        return path;
    }

    void select(const std::vector<std::shared_ptr<KQFile::CollectableModelObject>>& objects)
    {
        KQCanvasCore::LayoutItems items;
        for (const auto& object : objects)
            items.push_back(f.viewModel->items().item(object->id()));
        f.viewModel->engine()->selection().select(items, false);
        f.settle();
    }
    std::vector<KQFile::ModelID> selectedModelIDs() const
    {
        // Selected items are matched back to model ids by searching the view model's maps. Shapes
        // are collected before groups, so the result doesn't follow selection order, and an item
        // in neither map adds nothing.
        std::vector<KQFile::ModelID> ids;
        for (const auto& item : f.viewModel->engine()->selection().selectedItems())
            for (const auto& [id, candidate] : f.viewModel->items().shapeItemsByID())
                if (candidate == item)
                    ids.push_back(id);
        for (const auto& item : f.viewModel->engine()->selection().selectedItems())
            for (const auto& [id, candidate] : f.viewModel->items().groupItemsByID())
                if (candidate == item)
                    ids.push_back(id);
        return ids;
    }
    // One user event, as the event loop groups what it changes.
    void asOneEvent(const std::function<void()>& input)
    {
        // Everything the input registers falls into one group, so a single undo reverts it
        // together.
        f.document.undo->beginUndoGrouping();
        input();
        f.document.undo->endUndoGrouping();
    }
    std::vector<std::string> undoNames() const
    {
        std::vector<std::string> names;
        auto& undo = *f.document.undo;
        // Each name is read before its undo, which moves the action off the undo stack, so the
        // names come newest first.
        while (undo.canUndo()) {
            names.push_back(undo.undoActionName());
            undo.undo();
        }
        // Puts the document back by redoing until nothing is left. Actions a test had undone
        // before the call are redone as well, so call this with an empty redo stack.
        while (undo.canRedo())
            undo.redo();
        return names;
    }
};

} // namespace OrvaneAppKitWidgets::Testing
