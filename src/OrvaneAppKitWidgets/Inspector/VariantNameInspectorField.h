// The variant pane's name field: the symbol's base name as a fixed token, a point, then the active
// variant's editable suffix. Return writes the suffix through the key source and shows what it
// serves afterwards; Escape gives the served name back. Refreshes that change the prefix or
// suffix reload the field, unless the user is typing in it.
#pragma once

#include "OrvaneAppKit/Inspection/InspectorKeySource.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <QWidget>

class QLabel;
class QLineEdit;

namespace OrvaneAppKitWidgets {

class VariantNameInspectorField final : public QWidget {
public:
    explicit VariantNameInspectorField(InspectorKeySource& source, QWidget* parent = nullptr);

    QLabel* baseNameToken() const { return m_token; }
    QLineEdit* suffixField() const { return m_suffix; }
    // The prefix without one trailing point.
    static QString shownPrefix(const InspectorValue& prefix);
    void reload();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void commit();

    InspectorKeySource& m_source;
    QLabel* m_token;
    QLabel* m_point;
    QLineEdit* m_suffix;
    platform::Cancellable m_observation;
};

} // namespace OrvaneAppKitWidgets
