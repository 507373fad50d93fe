/*
 * Keeps one pill for each label index and either rewrites its text or builds it afresh, resizing
 * it to the text both times.
 */
#include "OrvaneAppKitWidgets/DocumentWindow/OrvaneStatusLabelProvider.h"

#include "OrvaneAppKit/EditorEngine/HUDStyle.h"

namespace OrvaneAppKitWidgets {

QWidget* OrvaneStatusLabelProvider::statusLabelView(
    const KQCanvasCore::StatusLabel& label, int index, KQCanvasAppKit::CanvasView&)
{
    const QString text = QString::fromStdString(label.text);
    auto& entry = m_pills[index];
    // Both pointers turn null when Qt destroys their widgets, so an entry left from an earlier
    // host fails this test and is overwritten below.
    if (entry.pill && entry.label) {
        entry.label->setText(text);
        entry.pill->adjustSize();
        return entry.pill;
    }
    auto* pill = new CanvasHUD;
    pill->setCornerRadius(HUDStyle::statusPillCornerRadius);
    auto* textField = CanvasHUD::makeLabel(text);
    pill->setContent(textField);
    pill->setContentInset(QSize(static_cast<int>(HUDStyle::statusPillInset.width),
        static_cast<int>(HUDStyle::statusPillInset.height)));
    pill->adjustSize();
    entry = {pill, textField};
    return pill;
}

} // namespace OrvaneAppKitWidgets
