// The text tool's gesture: a press on text puts the caret there, a press elsewhere makes a new text
// and starts typing into it, and dragging selects from the press to the pointer. Releasing keeps
// the text in editing; the text commits when editing ends.
#pragma once

#include "KQCanvasCore/Layout/EventContexts.h"
#include "KQCanvasCore/Layout/TextEditable.h"
#include "OrvaneAppKit/Interaction/TextCreating.h"

#include <cstddef>
#include <memory>
#include <optional>

namespace OrvaneAppKit {

class OrvaneTextTool final : public KQCanvasCore::MouseEventContext {
public:
    explicit OrvaneTextTool(std::shared_ptr<TextCreating> creator)
        : m_creator(std::move(creator))
    {
    }

    void mouseDown(platform::Point point, KQCanvasCore::EventModifiers modifiers, int clickCount,
        KQCanvasCore::BaseLayoutEngine& engine) override;
    void mouseDragged(platform::Point point, KQCanvasCore::EventModifiers modifiers,
        KQCanvasCore::BaseLayoutEngine& engine) override;
    void mouseUp(platform::Point point, KQCanvasCore::EventModifiers modifiers,
        KQCanvasCore::BaseLayoutEngine& engine) override;

    bool isDragging() const { return m_dragEditor && m_anchorOffset; }

private:
    std::shared_ptr<TextCreating> m_creator;
    std::shared_ptr<KQCanvasCore::TextEditable> m_dragEditor;
    std::optional<std::size_t> m_anchorOffset;
};

} // namespace OrvaneAppKit
