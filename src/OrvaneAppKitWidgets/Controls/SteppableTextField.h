// The numeric field of the inspector and its popovers: while it has focus, the up and down arrow
// keys step its number by the increment (ten increments with Shift), clamp it to the range and
// commit it at once, as Return would. Other keys behave as in any line edit.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <QLineEdit>
#include <limits>
#include <optional>

namespace OrvaneAppKitWidgets {

class SteppableTextField : public QLineEdit {
public:
    explicit SteppableTextField(QWidget* parent = nullptr);

    double increment = 1.0;
    // Swapped bounds still clamp to the range between them.
    double minimumValue = std::numeric_limits<double>::lowest();
    double maximumValue = std::numeric_limits<double>::max();

    // With 0 or more, numbers show rounded to at most that many fraction digits, without trailing
    // zeros; otherwise as `numberText` does.
    int maximumFractionDigits = -1;
    // Shown after every number ("%" for percentages); typed text reads with or without it.
    QString suffix;

    // The text after one step from the given text, or none when it reads as no number.
    std::optional<QString> steppedText(const QString& text, double delta) const;
    // The text the field shows for a number.
    QString formatted(double value) const;
    // What to tell the user when the text reads as a number outside the field's range (the field
    // then keeps the value it held); none for a number in range, for other text, or without a range.
    std::optional<QString> rangeRefusal(const QString& text) const;
    // The text without the suffix, as it is written to the field's key.
    QString valueText() const;
    // The shortest text that reads back as the same double, "13.0" for an integral value.
    static QString numberText(double value);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace OrvaneAppKitWidgets
