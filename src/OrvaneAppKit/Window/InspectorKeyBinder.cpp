/*
 * Ties line edits and check boxes to the keys of an inspector source. A change in the source
 * refreshes the widgets whose keys it names; a user's edit is written with `setValue` and the
 * widget is then read back, so it ends up with what the source accepted. Both directions go
 * through `show`, which blocks the widget's signals while it fills it.
 */
#include "OrvaneAppKit/Window/InspectorKeyBinder.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <algorithm>

namespace OrvaneAppKit {

// The observation looks only at the keys a change lists, so a binding under another key keeps its
// old display even if its value depends on the changed one.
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
    // Markers such as several values or no selection give no text here; `show` puts their wording
    // in the placeholder instead.
    if (value.isMarker() || value.isNone())
        return {};
    if (const auto* text = value.text())
        return QString::fromStdString(*text);
    if (const auto* integer = value.integer())
        return QString::number(*integer);
    // Tested before the general number, so that true reads as 1 and false as 0.
    if (const auto* boolean = value.boolean())
        return *boolean ? QStringLiteral("1") : QStringLiteral("0");
    if (auto number = value.number())
        return QString::fromStdString(InspectorValue(*number).description());
    return {};
}

// The typed text is handed over as it stands, and the source decides what it means. The field is
// the connection's context, so the handler goes with the field, but the binder must live as long
// as the field can still finish an edit.
void InspectorKeyBinder::bind(QLineEdit* field, std::string key)
{
    field->setObjectName(QString::fromStdString(key));
    m_bindings.push_back({key, field});
    QObject::connect(field, &QLineEdit::editingFinished, field, [this, field, key] {
        const std::string typed = field->text().toStdString();
        m_source.setValue(key, InspectorValue(typed));
        // A source that notified nothing still shows what it holds now.
        show({key, field});
    });
    show(m_bindings.back());
}

void InspectorKeyBinder::bind(QCheckBox* box, std::string key)
{
    box->setObjectName(QString::fromStdString(key));
    m_bindings.push_back({key, box});
    // `clicked` comes from the user's action and not from `setCheckState`, so a refresh can't
    // write the value back.
    QObject::connect(box, &QCheckBox::clicked, box, [this, box, key](bool checked) {
        m_source.setValue(key, InspectorValue(checked));
        show({key, box});
    });
    show(m_bindings.back());
}

void InspectorKeyBinder::show(const Binding& binding)
{
    // The widget may have been deleted since it was bound; its binding stays in the list and is
    // passed over.
    if (!binding.widget)
        return;
    const InspectorValue value = m_source.value(binding.key);
    if (auto* field = qobject_cast<QLineEdit*>(binding.widget.data())) {
        const QSignalBlocker blocker(field);
        field->setText(displayText(value));
        field->setPlaceholderText(value.isMultipleValues() ? QStringLiteral("Multiple Values")
                : value.isNoSelection()                    ? QStringLiteral("No Selection")
                                                           : QString());
    } else if (auto* box = qobject_cast<QCheckBox*>(binding.widget.data())) {
        const QSignalBlocker blocker(box);
        // The third state is offered only while the value is a marker, so a box with one plain
        // value switches between on and off.
        box->setTristate(value.isMarker());
        if (value.isMarker())
            box->setCheckState(Qt::PartiallyChecked);
        else
            box->setCheckState(value.number().value_or(0) != 0 ? Qt::Checked : Qt::Unchecked);
    }
}

} // namespace OrvaneAppKit
