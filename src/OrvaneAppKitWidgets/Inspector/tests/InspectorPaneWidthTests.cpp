// Every inspector pane fits the inspector's fixed width: no field, pop-up or button reaches past
// the right edge of the area the pane shows, whatever the selection puts in them (a text's font
// family and face among them).
#include "OrvaneAppKitWidgets/Inspector/InspectorContentView.h"
#include "OrvaneAppKitWidgets/Inspector/tests/InspectorTestSupport.h"
#include "OrvaneCore/Geometry/TextGeometry.h"
#include "OrvaneCore/Shape/ShapeModel.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <functional>

namespace OrvaneAppKitWidgets {
namespace {

using namespace OrvaneAppKitWidgets::Testing;

// A text in the font, selected.
void paneWidthSelectText(InspectedDocument& d, const std::string& font)
{
    // The font goes into a styling run and not into the plain text fields, while the size of 24 is
    // given in both.
    OrvaneCore::TextGeometry text;
    text.string = "Hi";
    text.fontSize = 24;
    text.baseline = {10, 60};
    OrvaneCore::TextStyling styling;
    OrvaneCore::TextRun run;
    // Covers both characters of "Hi", so no part of the text is left without the font.
    run.length = 2;
    run.fontName = OrvaneCore::Weighted<std::string>(font);
    run.fontSize = OrvaneCore::Weighted<double>(24.0);
    run.kerning = OrvaneCore::Weighted<double>(0.0);
    styling.runs = {run};
    text.styling = styling;
    const auto layer = d.f.viewModel->activeLayer();
    const auto shape
        = d.f.document.controller->shapes()->newObject(std::nullopt, [&](OrvaneCore::ShapeModel& made) {
              made.setGeometry(OrvaneCore::ShapeGeometry::text(text));
              made.setParentLayerID(layer->id());
              made.setZOrder(200);
          });
    // The new shape must have its item in the view model before the selection can look it up by
    // id.
    d.f.settle();
    d.f.viewModel->engine()->selection().select({d.f.viewModel->items().item(shape->id())}, false);
    d.f.settle();
    // Makes the proxy read every key again, so a pane built afterwards starts with the text's
    // values and not those read earlier.
    d.proxy.refresh(SelectionProxy::allKeys());
}

TEST(InspectorPaneWidthTest, EveryPaneKeepsItsControlsInsideTheInspectorsWidth)
{
    struct Selection {
        const char* name;
        std::function<void(InspectedDocument&)> select;
    };
    // The long font name matters most: a pop-up that sizes itself to its entries could push its
    // row past the edge.
    const Selection selections[] = {
        {"a rectangle", [](InspectedDocument& d) { d.selectShape(); }},
        {"a text in DejaVu Sans", [](InspectedDocument& d) { paneWidthSelectText(d, "DejaVuSans"); }},
        {"a text in a condensed face",
            [](InspectedDocument& d) { paneWidthSelectText(d, "DejaVuSerifCondensed-BoldItalic"); }},
    };
    for (const auto& selection : selections) {
        // One document serves all panes of a selection, and the next selection starts from a new
        // one.
        InspectedDocument d;
        selection.select(d);
        for (const auto kind : InspectorPanes::all) {
            const std::string context
                = std::string(InspectorPanes::rawValue(kind)) + " pane, " + selection.name + " selected";
            InspectorPaneView pane(kind, d.proxy);
            // Without this the pane would take a size of its own choosing, and the measurement
            // would say nothing about the inspector's fixed width.
            pane.resize(InspectorContentView::width, InspectorContentView::paneHeight);
            pane.show();
            d.f.settle();
            auto* scroll = pane.findChild<QScrollArea*>(QStringLiteral("paneScrollArea"));
            ASSERT_TRUE(scroll) << context;
            // A pane that hides its scroll area has no rows on show to measure.
            if (!scroll->isVisible())
                continue;
            QWidget* shown = scroll->viewport();
            int checked = 0;
            for (auto* control : scroll->widget()->findChildren<QWidget*>()) {
                const bool isControl = qobject_cast<QAbstractButton*>(control)
                    || qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control)
                    || qobject_cast<QAbstractSpinBox*>(control) || qobject_cast<QLabel*>(control);
                // Skips what sits directly inside a line edit or combo box, such as the edit of an
                // editable combo box, because the outer control is measured itself. Hidden
                // controls are skipped too, since their geometry may never have been laid out.
                if (!isControl || !control->isVisible() || qobject_cast<QLineEdit*>(control->parentWidget())
                    || qobject_cast<QComboBox*>(control->parentWidget()))
                    continue;
                ++checked;
                // Maps the control into the viewport's coordinates, however deeply it is nested.
                // QRect's right is the last column inside, hence the limit of width minus one: in
                // a viewport 260 wide, a control at 200 that is 60 wide ends at 259 and fits,
                // while one 61 wide ends at 260 and fails.
                const QRect area(control->mapTo(shown, QPoint()), control->size());
                EXPECT_LE(area.right(), shown->width() - 1)
                    << context << ": " << control->metaObject()->className() << " \""
                    << control->objectName().toStdString() << "\" reaches to " << area.right() << " of the "
                    << shown->width() << " shown";
            }
            // Keeps a pane from passing merely because the filter above let nothing through.
            EXPECT_GT(checked, 0) << context << ": no controls";
        }
    }
}

} // namespace
} // namespace OrvaneAppKitWidgets
