/*
 * Turns the text of a line edit into a number and back. A plain or shifted arrow key sends the
 * text through steppedText, which parses it strictly, adds the delta, clamps and formats, and the
 * key handler then emits the commit signals. rangeRefusal uses the same reader, with a delta of 0,
 * to tell numbers from other text.
 */
#include "OrvaneAppKitWidgets/Controls/SteppableTextField.h"

#include <QKeyEvent>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace OrvaneAppKitWidgets {

SteppableTextField::SteppableTextField(QWidget* parent)
    : QLineEdit(parent)
{
}

QString SteppableTextField::numberText(double value)
{
    char buffer[64];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (error != std::errc())
        return {};
    std::string text(buffer, end);
    // The shortest form of 13 is "13", which becomes "13.0". One with an exponent, such as
    // "1e+30", stays as it is, since "1e+30.0" would read as no number.
    if (std::isfinite(value) && text.find_first_of(".e") == std::string::npos)
        text += ".0";
    return QString::fromStdString(text);
}

QString SteppableTextField::formatted(double value) const
{
    if (maximumFractionDigits < 0 || !std::isfinite(value))
        return numberText(value) + suffix;
    QString text = QString::number(value, 'f', maximumFractionDigits);
    // With two digits 12.50 becomes "12.5" and 3.00 becomes "3". Without the test for a point, 100
    // shown with no fraction digits would lose its zeros.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0')))
            text.chop(1);
        if (text.endsWith(QLatin1Char('.')))
            text.chop(1);
    }
    // With two digits -0.001 is first "-0.00" and then "-0".
    if (text == QStringLiteral("-0"))
        text = QStringLiteral("0");
    return text + suffix;
}

QString SteppableTextField::valueText() const
{
    QString shown = text().trimmed();
    if (!suffix.isEmpty() && shown.endsWith(suffix))
        shown.chop(suffix.size());
    return shown.trimmed();
}

std::optional<QString> SteppableTextField::steppedText(const QString& text, double delta) const
{
    // Line breaks are no white space here: a pasted second line makes the text unreadable.
    std::string trimmed = text.toStdString();
    if (!suffix.isEmpty() && text.trimmed().endsWith(suffix)) {
        trimmed = text.trimmed().toStdString();
        // The suffix is measured in UTF-8 bytes, as trimmed holds them; a sign outside ASCII takes
        // more than one.
        trimmed.erase(trimmed.size() - suffix.toStdString().size());
    }
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!trimmed.empty() && isBlank(trimmed.back()))
        trimmed.pop_back();
    std::size_t start = 0;
    while (start < trimmed.size() && isBlank(trimmed[start]))
        ++start;
    trimmed.erase(0, start);
    // from_chars accepts a minus sign but no leading plus.
    if (!trimmed.empty() && trimmed.front() == '+')
        trimmed.erase(0, 1);
    double current = 0;
    const char* first = trimmed.data();
    const char* last = first + trimmed.size();
    auto [end, error] = std::from_chars(first, last, current);
    // Text left over after the number, as in "12x", makes it unreadable, and so do "inf" and
    // "nan", which from_chars would accept.
    if (trimmed.empty() || error != std::errc() || end != last || !std::isfinite(current))
        return std::nullopt;
    const double low = std::min(minimumValue, maximumValue);
    const double high = std::max(minimumValue, maximumValue);
    return formatted(std::clamp(current + delta, low, high));
}

std::optional<QString> SteppableTextField::rangeRefusal(const QString& text) const
{
    const double low = std::min(minimumValue, maximumValue);
    const double high = std::max(minimumValue, maximumValue);
    if (low == std::numeric_limits<double>::lowest() && high == std::numeric_limits<double>::max())
        return std::nullopt;
    // Read as the stepping reads it: a number is one whose step of nothing gives a text.
    if (!steppedText(text, 0))
        return std::nullopt;
    QString shown = text.trimmed();
    if (!suffix.isEmpty() && shown.endsWith(suffix))
        shown.chop(suffix.size());
    // Read again from the text because steppedText clamps its result: in a range of 0 to 100, 150
    // would come back as 100.
    const double value = shown.trimmed().toDouble();
    if (value >= low && value <= high)
        return std::nullopt;
    return QStringLiteral("This field takes numbers from %1 to %2.").arg(formatted(low), formatted(high));
}

void SteppableTextField::keyPressEvent(QKeyEvent* event)
{
    // Some platforms set the keypad modifier for the arrow keys too, so it must not stop a step.
    const auto modifiers = event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    const int direction = event->key() == Qt::Key_Up ? 1 : event->key() == Qt::Key_Down ? -1 : 0;
    if (direction == 0 || modifiers != Qt::NoModifier || !isEnabled() || isReadOnly()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const double multiplier = event->modifiers() & Qt::ShiftModifier ? 10 : 1;
    if (auto stepped = steppedText(text(), multiplier * direction * increment)) {
        setText(*stepped);
        // setText clears the modified flag, so it is set again afterwards.
        setModified(true);
        selectAll();
    }
    // The key commits even when the text reads as no number, as Return does.
    event->accept();
    Q_EMIT returnPressed();
    Q_EMIT editingFinished();
}

} // namespace OrvaneAppKitWidgets
