/*
 * Keeps three child widgets in step with two keys of an InspectorKeySource. Each path that
 * replaces the shown text ends in reload(), which reads both keys afresh and clears the line
 * edit's modified flag; that flag separates typed text from served text. Return and loss of focus
 * go through commit(), which writes modified text and then reloads, so a value the source refuses
 * or alters gives way to what it serves.
 */
#include "OrvaneAppKitWidgets/Inspector/VariantNameInspectorField.h"

#include "OrvaneAppKit/Inspection/VariantKeys.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

namespace OrvaneAppKitWidgets {

VariantNameInspectorField::VariantNameInspectorField(InspectorKeySource& source, QWidget* parent)
    : QWidget(parent)
    , m_source(source)
    , m_token(new QLabel(this))
    , m_point(new QLabel(QStringLiteral("."), this))
    , m_suffix(new QLineEdit(this))
{
    setObjectName(QStringLiteral("variantName"));
    m_token->setObjectName(QString::fromUtf8(VariantKeys::variantNamePrefix.c_str()));
    m_suffix->setObjectName(QString::fromUtf8(VariantKeys::variantSuffix.c_str()));
    m_suffix->setAccessibleName(QStringLiteral("Variant Name"));
    m_token->setAutoFillBackground(true);
    m_token->setBackgroundRole(QPalette::AlternateBase);
    m_token->setContentsMargins(4, 1, 4, 1);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(m_token);
    layout->addWidget(m_point);
    layout->addWidget(m_suffix, 1);
    // The filter sees the line edit's key and focus events before the line edit does; Escape and
    // the write on focus loss depend on it.
    m_suffix->installEventFilter(this);
    connect(m_suffix, &QLineEdit::returnPressed, this, [this] { commit(); });
    m_observation = source.observe([this](const InspectorKeySource::Change& change) {
        if (!change.changedKeys.contains(VariantKeys::variantNamePrefix)
            && !change.changedKeys.contains(VariantKeys::variantSuffix))
            return;
        // While the user types, a refresh never overwrites the text.
        if (m_suffix->hasFocus() && m_suffix->isModified())
            return;
        reload();
    });
    reload();
}

QString VariantNameInspectorField::shownPrefix(const InspectorValue& prefix)
{
    const auto* text = prefix.text();
    if (!text)
        return {};
    QString shown = QString::fromStdString(*text);
    // One point goes at most, since m_point draws it: "star." gives "star", and "star.." gives
    // "star.".
    if (shown.endsWith(QLatin1Char('.')))
        shown.chop(1);
    return shown;
}

void VariantNameInspectorField::reload()
{
    const QString prefix = shownPrefix(m_source.value(VariantKeys::variantNamePrefix));
    const InspectorValue suffix = m_source.value(VariantKeys::variantSuffix);
    const QString suffixText = suffix.text() ? QString::fromStdString(*suffix.text()) : QString();
    m_token->setText(prefix);
    m_token->setVisible(!prefix.isEmpty());
    // The point shows when either side has text, so a suffix without a prefix still reads as
    // ".fill".
    m_point->setVisible(!prefix.isEmpty() || !suffixText.isEmpty());
    m_suffix->setText(suffixText);
    m_suffix->setModified(false);
}

void VariantNameInspectorField::commit()
{
    // Unmodified text is not written back. The reload below clears the flag, so the focus loss
    // that follows a Return does not write a second time.
    if (m_suffix->isModified())
        m_source.setValue(VariantKeys::variantSuffix, InspectorValue(m_suffix->text().toStdString()));
    reload();
}

bool VariantNameInspectorField::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_suffix && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        // Reloading also clears the modified flag, so leaving the field afterwards does not commit
        // the dropped text.
        reload();
        return true;
    }
    // The event is not consumed here, so the line edit still handles its own loss of focus.
    if (watched == m_suffix && event->type() == QEvent::FocusOut && m_suffix->isModified())
        commit();
    return QWidget::eventFilter(watched, event);
}

} // namespace OrvaneAppKitWidgets
