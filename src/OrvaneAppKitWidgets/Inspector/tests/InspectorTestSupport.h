// Inspector panes over a real document for widget tests: settings in a file of the test's own,
// the sample document frontmost for a proxy of the test's own with one stroked rectangle, and
// helpers that type, click and count undo steps as one user event each.
#pragma once

#include "ui/UiTestDriver.h"

#include "OrvaneAppKit/Inspection/SelectionProxy.h"
#include "OrvaneAppKitWidgets/DocumentWindow/tests/WindowTestSupport.h"
#include "OrvaneAppKitWidgets/Inspector/InspectorPaneView.h"
#include "platform/foundation/UserDefaults.h"

#include <QLineEdit>
#include <filesystem>
#include <gtest/gtest.h>
#include <stdexcept>
#include <unistd.h>

namespace OrvaneAppKitWidgets::Testing {

using OrvaneTestSupport::UiTestDriver;

// Settings in a file of the test's own.
struct ScratchDefaults {
    std::filesystem::path file = std::filesystem::temp_directory_path()
        / ("orvane-inspector-tests-" + std::to_string(getpid()) + "-" + std::to_string(counter()++)
            + ".json");
    platform::UserDefaults defaults {file};
    ~ScratchDefaults()
    {
        std::error_code ignored;
        std::filesystem::remove(file, ignored);
    }
    static int& counter()
    {
        static int value = 0;
        return value;
    }
};

// The sample document in a window, frontmost for a proxy of the test's own, with one rectangle.
struct InspectedDocument {
    Testing::WindowFixture f;
    FrontmostDocumentTracker tracker;
    SelectionProxy proxy {tracker};
    std::shared_ptr<OrvaneCore::ShapeModel> shape;

    InspectedDocument()
    {
        SelectionProxy::sizeLinked = false;
        const auto layer = f.viewModel->activeLayer();
        shape = f.document.controller->shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& made) {
            made.setGeometry(OrvaneCore::ShapeGeometry::rectangle(platform::Rect::make(10, 10, 40, 40)));
            made.setParentLayerID(layer->id());
            made.setZOrder(100);
            made.modifyStroke([](OrvaneCore::StrokeStyle& stroke) {
                stroke.paint = OrvaneCore::Paint::defaultPaint();
                stroke.setWidth(OrvaneCore::Weighted<double> {2.0});
            });
        });
        f.settle();
        f.document.undo->removeAllActions();
        tracker.setCurrentViewModel(f.viewModel);
    }
    void selectShape()
    {
        f.viewModel->engine()->selection().select({f.viewModel->items().item(shape->id())}, false);
        f.settle();
    }
    // One user event, as the event loop groups what a key press changes.
    template<class Input> void asOneEvent(Input&& input)
    {
        f.document.undo->beginUndoGrouping();
        input();
        f.document.undo->endUndoGrouping();
    }
    void type(QLineEdit& field, const QString& text)
    {
        asOneEvent([&] {
            field.selectAll();
            UiTestDriver::typeText(field, text);
            UiTestDriver::pressKey(field, Qt::Key_Return);
        });
    }
    std::size_t undoSteps() const
    {
        std::size_t steps = 0;
        auto& undo = *f.document.undo;
        while (undo.canUndo()) {
            undo.undo();
            ++steps;
        }
        while (undo.canRedo())
            undo.redo();
        return steps;
    }
};

template<class Widget> Widget& controlOf(const InspectorPaneView& pane, const std::string& key)
{
    auto* widget = dynamic_cast<Widget*>(pane.control(key));
    EXPECT_NE(widget, nullptr) << key;
    if (!widget)
        throw std::runtime_error("no control " + key);
    return *widget;
}

} // namespace OrvaneAppKitWidgets::Testing
