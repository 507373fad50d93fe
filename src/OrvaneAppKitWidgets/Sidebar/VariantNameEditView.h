// A variant's name in the sidebar, edited in place: a one-line label that turns into the name
// token field while the name is edited. Only the first report of an edit counts (the token field
// reports Return, the end of editing and losing the keyboard alike); Escape restores the label
// without renaming. The owner is told when editing starts and ends, and re-configures the view
// once it has applied a rename. Main thread.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <QWidget>
#include <functional>

class QLabel;

namespace OrvaneAppKitWidgets {

class VariantNameTokenField;

class VariantNameEditView : public QWidget {
public:
    // Leading-aligned is the section header's mode, centred the item's.
    VariantNameEditView(bool alignsLeading, const QFont& font, QWidget* parent = nullptr);

    std::function<void(const QString&)> onCommit;
    std::function<void(bool)> onEditingStateChanged;

    // Shows the base name alone for the primary variant, else base name, full stop and suffix
    // (the full stop even for an empty suffix); ends any edit.
    void configure(const QString& baseName, const QString& suffix, bool isPrimary);
    void beginEditing();

    bool isEditing() const { return m_isEditing; }
    QString displayText() const { return m_text; }
    QLabel* displayField() const { return m_displayField; }
    VariantNameTokenField* tokenField() const { return m_tokenField; }

    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void commit(const QString& text);
    void cancel();
    void showLabel();
    void elide();

    QLabel* m_displayField = nullptr;
    VariantNameTokenField* m_tokenField = nullptr;
    QString m_baseName;
    QString m_suffix;
    QString m_text;
    bool m_isPrimary = false;
    bool m_isEditing = false;
};

} // namespace OrvaneAppKitWidgets
