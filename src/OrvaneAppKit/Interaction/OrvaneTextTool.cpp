/*
 * A press that finds or makes a text stores it with the offset its caret landed on; drags select
 * between that offset and the pointer, and release clears both. A drag without them does nothing.
 */
#include "OrvaneAppKit/Interaction/OrvaneTextTool.h"

#include "KQCanvasCore/Layout/BaseLayoutEngine.h"

#include <algorithm>

namespace OrvaneAppKit {

void OrvaneTextTool::mouseDown(
    platform::Point point, KQCanvasCore::EventModifiers, int, KQCanvasCore::BaseLayoutEngine& engine)
{
    auto target = std::dynamic_pointer_cast<KQCanvasCore::TextEditable>(engine.item(point));
    if (!target) {
        if (!m_creator)
            return;
        target = m_creator->createText(point);
        if (!target)
            return;
    }
    engine.textEditing().enterTextEditing(target, point);
    m_dragEditor = target;
    // Read only after enterTextEditing, which is given the press point; the selection it leaves
    // supplies the anchor.
    m_anchorOffset = target->selectedRange().location;
}

void OrvaneTextTool::mouseDragged(
    platform::Point point, KQCanvasCore::EventModifiers, KQCanvasCore::BaseLayoutEngine& engine)
{
    if (!m_dragEditor || !m_anchorOffset)
        return;
    const auto item = std::dynamic_pointer_cast<KQCanvasCore::LayoutItem>(m_dragEditor);
    if (!item)
        return;
    const std::size_t offset = m_dragEditor->characterOffset(engine.renderLocalPoint(point, *item));
    const std::size_t anchor = *m_anchorOffset;
    // The range starts at the smaller offset, and the branch keeps the unsigned subtraction from
    // wrapping: anchor 5 with offset 2 gives {2, 3}, with offset 9 {5, 4}.
    engine.textEditing().setTextSelection(
        {std::min(offset, anchor), offset > anchor ? offset - anchor : anchor - offset}, *m_dragEditor);
    engine.modified({item});
}

void OrvaneTextTool::mouseUp(platform::Point, KQCanvasCore::EventModifiers, KQCanvasCore::BaseLayoutEngine&)
{
    m_dragEditor.reset();
    m_anchorOffset.reset();
}

} // namespace OrvaneAppKit
