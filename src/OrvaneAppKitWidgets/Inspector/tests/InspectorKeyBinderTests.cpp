/*
 * Checks that widgets bound to a key write their edits to a source and then show what the source
 * has kept, which may not be what was entered. The source here clamps or refuses values, then
 * notifies its observers, and the binder answers by reading the value again. Changes made
 * elsewhere reach the widgets by the same notice.
 */
#include "OrvaneAppKitWidgets/DocumentWindow/tests/WindowTestSupport.h"
#include "OrvaneAppKitWidgets/Inspector/InspectorKeyBinder.h"

#include <QCheckBox>
#include <QLineEdit>
#include <cmath>
#include <gtest/gtest.h>
#include <map>

namespace OrvaneAppKitWidgets {
namespace {

// A source that keeps widths at 0 or more and refuses text that is no number.
class ClampingSource final : public InspectorKeySource {
public:
    std::map<std::string, InspectorValue> values {{"width", 2.0}, {"on", InspectorValue::multipleValues()}};
    int writes = 0;

    InspectorValue value(const std::string& key) override { return values[key]; }
    void setValue(const std::string& key, const InspectorValue& written) override
    {
        ++writes;
        InspectorValue stored = values[key];
        if (key == "width") {
            const auto* text = written.text();
            char* end = nullptr;
            const double number = text ? std::strtod(text->c_str(), &end) : 0;
            // The end pointer is set only when there is text, so the order of these tests matters.
            // Text with anything left after the number, and infinite values, leave the old value:
            // "abc" keeps 0, while "-4" is stored as 0.
            if (text && !text->empty() && *end == '\0' && std::isfinite(number))
                stored = std::max(number, 0.0);
        } else {
            stored = written;
        }
        Change change;
        // The key is notified even if its value stays the same. Without that, a field showing
        // refused text would get no signal to return to the kept value.
        change.notifiedKeys.push_back(key);
        if (!(stored == values[key]))
            change.changedKeys.insert(key);
        // Stored before the notice goes out, because observers read the value back through
        // value().
        values[key] = stored;
        notifyObservers(change);
    }
    void changeElsewhere(const std::string& key, InspectorValue value)
    {
        values[key] = std::move(value);
        notifyObservers({{key}, {key}});
    }
};

TEST(InspectorKeyBinderTest, FieldsWriteThroughTheSourceAndSnapBackToWhatItKeeps)
{
    Testing::application();
    ClampingSource source;
    InspectorKeyBinder binder(source);
    QLineEdit field;
    binder.bind(&field, "width");
    EXPECT_EQ(field.objectName(), "width");
    EXPECT_EQ(field.text(), "2");

    field.setText("-4");
    // Emitted by hand, since setText() alone does not finish an edit.
    emit field.editingFinished();
    EXPECT_EQ(field.text(), "0");

    field.setText("abc");
    emit field.editingFinished();
    EXPECT_EQ(field.text(), "0") << "a refused write shows the kept value again";

    source.changeElsewhere("width", InspectorValue::multipleValues());
    EXPECT_EQ(field.text(), "");
    EXPECT_EQ(field.placeholderText(), "Multiple Values");
}

TEST(InspectorKeyBinderTest, CheckBoxesShowMarkersAsPartlyChecked)
{
    Testing::application();
    ClampingSource source;
    InspectorKeyBinder binder(source);
    QCheckBox box;
    binder.bind(&box, "on");
    EXPECT_EQ(box.checkState(), Qt::PartiallyChecked);
    box.click();
    EXPECT_EQ(source.values["on"], InspectorValue(true));
    EXPECT_EQ(box.checkState(), Qt::Checked);
    source.changeElsewhere("on", false);
    EXPECT_EQ(box.checkState(), Qt::Unchecked);
}

} // namespace
} // namespace OrvaneAppKitWidgets
