// Ties inspector controls to the keys of a key source: a text field shows its key's value and
// writes what is typed when editing finishes, a check box shows and writes a Boolean. Every bound
// control re-reads its key whenever the source notifies it, so a write the source refused or
// clamped snaps the control back. The selection markers show as an empty field with the
// placeholder "No Selection" or "Multiple Values", and as a partly checked box. A field writes
// only text that differs from what it last showed, so leaving a field untouched is no edit.
// Binding a key the source does not serve is a programming error (see InspectorKeyFault).
#pragma once

#include "OrvaneAppKit/Inspection/InspectorKeySource.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <QPointer>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class QAbstractButton;
class QCheckBox;
class QLineEdit;
class QWidget;

namespace OrvaneAppKitWidgets {

class InspectorKeyBinder {
public:
    explicit InspectorKeyBinder(InspectorKeySource& source);
    InspectorKeyBinder(const InspectorKeyBinder&) = delete;
    InspectorKeyBinder& operator=(const InspectorKeyBinder&) = delete;

    // Shows the key's value at once; the field's object name becomes the key.
    void bind(QLineEdit* field, std::string_view key);
    void bind(QCheckBox* box, std::string_view key);
    // A checkable button (a link toggle): checked when the key's number is not 0, a marker shows
    // as unchecked.
    void bind(QAbstractButton* toggle, std::string_view key);
    // The widget is enabled while the key serves true; a marker or any other value disables it.
    void bindEnabled(QWidget* widget, std::string_view key);
    // The widget is hidden while the key serves true (a marker or any other value shows it).
    void bindHidden(QWidget* widget, std::string_view key);
    // A custom control's own binding: `show` is given the key's value at once and after every
    // notification of the key, while the widget lives. The control coerces what it is given.
    void bindValue(QWidget* widget, std::string_view key, std::function<void(const InspectorValue&)> show);

    // Writes what every bound field holds and has not written yet, as leaving it would.
    void commitPendingEdits();

    // The text a field shows for a value.
    static QString displayText(const InspectorValue& value);

private:
    enum class Role { value, enabling, hiding, custom };
    struct Binding {
        std::string key;
        QPointer<QWidget> widget;
        Role role = Role::value;
        std::function<void(const InspectorValue&)> custom;
    };
    void show(const Binding& binding);
    bool requireServed(const std::string& key) const;
    void commit(QLineEdit* field, const std::string& key);

    InspectorKeySource& m_source;
    std::vector<Binding> m_bindings;
    platform::Cancellable m_observation;
};

} // namespace OrvaneAppKitWidgets
