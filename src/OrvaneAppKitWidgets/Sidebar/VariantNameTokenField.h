// The one-line editor of a variant's name: for a separate variant the symbol's base name shows as
// a fixed rounded token and only the text after it (a full stop and the suffix) can be typed over;
// for the primary variant the base name is plain editable text. Return reports the edited text,
// Escape reports a cancel and leaves ending the edit to the owner, and losing the keyboard (a click
// elsewhere) reports the text again; the owner takes the first report of an edit only. Main thread.
#pragma once

#include "OrvaneAppKitWidgets/Namespace.h"

#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;

namespace OrvaneAppKitWidgets {

class VariantNameTokenField : public QWidget {
public:
    explicit VariantNameTokenField(QWidget* parent = nullptr);

    std::function<void(const QString&)> onCommit;
    std::function<void()> onCancel;

    void load(const QString& baseName, const QString& suffix, bool isPrimary);
    // What the user typed after the token, without full stops and spaces at either end.
    QString editedText() const;
    // The text after the token, less a leading full stop; everything when there is no token.
    void selectEditableText();

    QLabel* token() const { return m_token; }
    QLineEdit* editor() const { return m_editor; }

    // Full stops and spaces trimmed from both ends.
    static QString trimmedName(const QString& text);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_token = nullptr;
    QLineEdit* m_editor = nullptr;
};

} // namespace OrvaneAppKitWidgets
