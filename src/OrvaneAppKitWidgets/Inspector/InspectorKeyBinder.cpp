/*
 * Keeps a list of bindings, each a key, a guarded widget pointer and a role, and carries values
 * both ways between the widgets and the source. Each binding method checks the key, adds a binding
 * and shows its value; later a notification shows again the bindings whose keys it lists. User
 * input goes back through commit for text fields and through the clicked handlers for buttons, and
 * each write is followed by another show, so the control ends on what the source holds.
 */
#include "OrvaneAppKitWidgets/Inspector/InspectorKeyBinder.h"

#include "OrvaneAppKit/Inspection/InspectorKeyFault.h"
#include "OrvaneAppKitWidgets/Controls/SteppableTextField.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolTip>
#include <algorithm>

namespace OrvaneAppKitWidgets {

namespace {

bool binderIsTrue(const InspectorValue& value)
{
    const auto* on = value.boolean();
    // A value that is neither a Boolean nor gives a number counts as 0, hence as false.
    return on ? *on : value.number().value_or(0) != 0 && !value.isMarker();
}

} // namespace

InspectorKeyBinder::InspectorKeyBinder(InspectorKeySource& source)
    : m_source(source)
    , m_observation(source.observe([this](const InspectorKeySource::Change& change) {
        for (const auto& binding : m_bindings) {
            if (std::find(change.notifiedKeys.begin(), change.notifiedKeys.end(), binding.key)
                != change.notifiedKeys.end())
                show(binding);
        }
    }))
{
}

QString InspectorKeyBinder::displayText(const InspectorValue& value)
{
    if (value.isMarker() || value.isNone())
        return {};
    // Text, integers and Booleans are asked for before the general number, so that each keeps its
    // own form and only the rest goes through the value's description.
    if (const auto* text = value.text())
        return QString::fromStdString(*text);
    if (const auto* integer = value.integer())
        return QString::number(*integer);
    if (const auto* boolean = value.boolean())
        return *boolean ? QStringLiteral("1") : QStringLiteral("0");
    if (auto number = value.number())
        return QString::fromStdString(InspectorValue(*number).description());
    return {};
}

// The binding methods ask this first and return on false, before the widget is named or connected.
bool InspectorKeyBinder::requireServed(const std::string& key) const
{
    if (m_source.serves(key))
        return true;
    // Where the report does not stop the program the control stays unbound.
    InspectorKeyFault::report("a control binds the key \"" + key + "\", which nothing serves");
    return false;
}

void InspectorKeyBinder::bind(QLineEdit* field, std::string_view viewedKey)
{
    // A copy, since the binding and the handler keep the key after the caller's view may have
    // gone.
    const std::string key(viewedKey);
    if (!requireServed(key))
        return;
    field->setObjectName(QString::fromStdString(key));
    m_bindings.push_back({key, field, Role::value, {}});
    QObject::connect(field, &QLineEdit::editingFinished, field, [this, field, key] { commit(field, key); });
    show(m_bindings.back());
}

void InspectorKeyBinder::commit(QLineEdit* field, const std::string& key)
{
    // Focus leaving a field the user did not change, or a second Return, writes nothing.
    if (field->text() == field->property("orvaneShownText").toString())
        return;
    auto* steppable = dynamic_cast<SteppableTextField*>(field);
    // A number the field does not take is not quietly clamped: the field keeps what it held and
    // says what it takes.
    if (const auto refusal = steppable ? steppable->rangeRefusal(field->text()) : std::nullopt) {
        // Puts the held value back and renews the recorded text, so a second editingFinished finds
        // no change and does not refuse again.
        show({key, field, Role::value, {}});
        QToolTip::showText(field->mapToGlobal(QPoint(0, field->height())), *refusal, field, {}, 5000);
        return;
    }
    // A number field's input is written as text too; making a number of it is left to the source.
    const std::string typed = (steppable ? steppable->valueText() : field->text()).toStdString();
    m_source.setValue(key, InspectorValue(typed));
    // A source that notified nothing still shows what it holds now.
    show({key, field, Role::value, {}});
}

void InspectorKeyBinder::commitPendingEdits()
{
    // Goes over a copy because setValue can run observers in the middle of the loop, and a control
    // bound by one of them would grow m_bindings and invalidate its iterators. A widget that is
    // gone fails the cast and is passed over.
    for (const auto& binding : std::vector<Binding>(m_bindings))
        if (auto* field = qobject_cast<QLineEdit*>(binding.widget.data());
            field && binding.role == Role::value)
            commit(field, binding.key);
}

void InspectorKeyBinder::bind(QAbstractButton* toggle, std::string_view viewedKey)
{
    const std::string key(viewedKey);
    if (!requireServed(key))
        return;
    toggle->setObjectName(QString::fromStdString(key));
    // Without this a plain button would ignore the setChecked call in show.
    toggle->setCheckable(true);
    m_bindings.push_back({key, toggle, Role::value, {}});
    QObject::connect(toggle, &QAbstractButton::clicked, toggle, [this, toggle, key](bool checked) {
        m_source.setValue(key, InspectorValue(checked));
        show({key, toggle, Role::value, {}});
    });
    show(m_bindings.back());
}

void InspectorKeyBinder::bindEnabled(QWidget* widget, std::string_view viewedKey)
{
    const std::string key(viewedKey);
    if (!requireServed(key))
        return;
    // The object name is left alone, so a widget can have its value under one key and its enabling
    // under another.
    m_bindings.push_back({key, widget, Role::enabling, {}});
    show(m_bindings.back());
}

void InspectorKeyBinder::bindHidden(QWidget* widget, std::string_view viewedKey)
{
    const std::string key(viewedKey);
    if (!requireServed(key))
        return;
    m_bindings.push_back({key, widget, Role::hiding, {}});
    show(m_bindings.back());
}

void InspectorKeyBinder::bindValue(
    QWidget* widget, std::string_view viewedKey, std::function<void(const InspectorValue&)> show)
{
    const std::string key(viewedKey);
    if (!requireServed(key))
        return;
    m_bindings.push_back({key, widget, Role::custom, std::move(show)});
    // The parameter hides the member function of the same name, hence the explicit this.
    this->show(m_bindings.back());
}

void InspectorKeyBinder::bind(QCheckBox* box, std::string_view viewedKey)
{
    const std::string key(viewedKey);
    if (!requireServed(key))
        return;
    box->setObjectName(QString::fromStdString(key));
    m_bindings.push_back({key, box, Role::value, {}});
    // Qt moves a partly checked box to checked on a click, so clicking a mixed value writes true.
    QObject::connect(box, &QCheckBox::clicked, box, [this, box, key](bool checked) {
        m_source.setValue(key, InspectorValue(checked));
        show({key, box, Role::value, {}});
    });
    show(m_bindings.back());
}

void InspectorKeyBinder::show(const Binding& binding)
{
    // The binding of a destroyed widget stays in the list and is skipped here.
    if (!binding.widget)
        return;
    const InspectorValue value = m_source.value(binding.key);
    switch (binding.role) {
    case Role::enabling:
        binding.widget->setEnabled(binderIsTrue(value));
        return;
    case Role::hiding:
        binding.widget->setHidden(binderIsTrue(value));
        return;
    case Role::custom:
        binding.custom(value);
        return;
    case Role::value:
        break;
    }
    // The order of the casts matters: a check box is a QAbstractButton as well, and would lose its
    // partly checked state if the button branch came first.
    if (auto* field = qobject_cast<QLineEdit*>(binding.widget.data())) {
        const QSignalBlocker blocker(field);
        auto* steppable = dynamic_cast<SteppableTextField*>(field);
        const auto number
            = value.isMarker() || value.text() || value.boolean() ? std::nullopt : value.number();
        field->setText(steppable && number ? steppable->formatted(*number) : displayText(value));
        // Read back from the field, so that commit later compares against exactly what the field
        // held.
        field->setProperty("orvaneShownText", field->text());
        field->setPlaceholderText(value.isMultipleValues() ? QStringLiteral("Multiple Values")
                : value.isNoSelection()                    ? QStringLiteral("No Selection")
                                                           : QString());
    } else if (auto* box = qobject_cast<QCheckBox*>(binding.widget.data())) {
        const QSignalBlocker blocker(box);
        // The third state is allowed only while a marker is shown; otherwise the user's clicks
        // would step through it.
        box->setTristate(value.isMarker());
        if (value.isMarker())
            box->setCheckState(Qt::PartiallyChecked);
        else
            box->setCheckState(value.number().value_or(0) != 0 ? Qt::Checked : Qt::Unchecked);
    } else if (auto* toggle = qobject_cast<QAbstractButton*>(binding.widget.data())) {
        const QSignalBlocker blocker(toggle);
        toggle->setChecked(!value.isMarker() && value.number().value_or(0) != 0);
    }
}

} // namespace OrvaneAppKitWidgets
