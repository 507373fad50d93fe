// The editor's status labels: every label beside the pointer is a small heads-up pill in the
// editor's style, and the pill of each position is reused, with the new text, whenever a label is
// shown there again.
#pragma once

#include "KQCanvasAppKit/CanvasStatusLabelController.h"
#include "OrvaneAppKitWidgets/DocumentWindow/CanvasHUD.h"
#include "OrvaneAppKitWidgets/Namespace.h"

#include <QLabel>
#include <QPointer>
#include <map>

namespace OrvaneAppKitWidgets {

class OrvaneStatusLabelProvider final : public KQCanvasAppKit::CanvasStatusLabelProviding {
public:
    struct Pill {
        QPointer<CanvasHUD> pill;
        QPointer<QLabel> label;
    };

    QWidget* statusLabelView(
        const KQCanvasCore::StatusLabel& label, int index, KQCanvasAppKit::CanvasView& view) override;
    // Pills stay here once made; the canvas hides those it does not show. A pill whose host was
    // destroyed with the canvas is made again.
    const std::map<int, Pill>& pills() const { return m_pills; }

private:
    std::map<int, Pill> m_pills;
};

} // namespace OrvaneAppKitWidgets
