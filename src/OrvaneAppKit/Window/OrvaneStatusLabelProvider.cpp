/*
 * Shows the canvas's status labels as rounded pills, keeping one pill per label index so that a
 * later call for the same index only changes its text.
 */
#include "OrvaneAppKit/Window/OrvaneStatusLabelProvider.h"

#include "OrvaneAppKit/EditorEngine/HUDStyle.h"

#include <QLayout>

namespace OrvaneAppKit {

QWidget* OrvaneStatusLabelProvider::statusLabelView(
    const KQCanvasCore::StatusLabel& label, int index, KQCanvasAppKit::CanvasView&)
{
    const QString text = QString::fromStdString(label.text);
    auto& entry = m_pills[index];
    // An entry missing either pointer gets a new pill, stored at the end for the next call.
    if (entry.pill && entry.label) {
        entry.label->setText(text);
        // A pill keeps its old size until told otherwise, so longer text needs this.
        entry.pill->adjustSize();
        return entry.pill;
    }
    auto* pill = new CanvasHUD;
    pill->setCornerRadius(HUDStyle::statusPillCornerRadius);
    auto* textField = CanvasHUD::makeLabel(text);
    pill->setContent(textField);
    const int horizontal = static_cast<int>(HUDStyle::statusPillInset.width);
    const int vertical = static_cast<int>(HUDStyle::statusPillInset.height);
    pill->layout()->setContentsMargins(horizontal, vertical, horizontal, vertical);
    pill->adjustSize();
    entry = {pill, textField};
    return pill;
}

} // namespace OrvaneAppKit
