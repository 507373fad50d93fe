// Connects the platform's text input to the text being edited on the canvas: typed and composed
// text, the editing commands the keys produce (by their command names, "moveLeft:" and so on),
// clicks and drags in the text, Select All, and the caret blink. Every change goes through the
// engine's active text editor and is then reported with the engine's modified(), so the canvas
// redraws and the inspectors refresh. Main thread only.
#pragma once

#include "KQCanvasAppKit/CanvasTextInputHost.h"
#include "KQCanvasCore/Layout/BaseLayoutEngine.h"
#include "KQCanvasCore/Layout/TextEditable.h"
#include "platform/graphics/Point.h"
#include "platform/graphics/Rect.h"
#include "platform/text/TextRange.h"

#include <QTimer>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace KQCanvasAppKit {

class CanvasTextInputController {
public:
    // The offset answered where no character can be found.
    static constexpr std::size_t notFound = static_cast<std::size_t>(-1);

    explicit CanvasTextInputController(CanvasTextInputHost& view);

    void textEditingStateDidChange();
    void restartCaretBlink();
    void stopCaretBlink();
    void textDidChange();
    void commitMarkedText();
    void endTextEditing();
    void selectAllText();

    // A single click, a shift-click, a double and a triple click inside the text being edited.
    void placeCaret(KQCanvasCore::LayoutItem& item, KQCanvasCore::TextEditable& editor,
        platform::Point canvasPoint, KQCanvasCore::BaseLayoutEngine& engine);
    void selectWord(KQCanvasCore::LayoutItem& item, KQCanvasCore::TextEditable& editor,
        platform::Point canvasPoint, KQCanvasCore::BaseLayoutEngine& engine);
    void selectParagraph(KQCanvasCore::LayoutItem& item, KQCanvasCore::TextEditable& editor,
        platform::Point canvasPoint, KQCanvasCore::BaseLayoutEngine& engine);
    void extendSelection(KQCanvasCore::LayoutItem& item, KQCanvasCore::TextEditable& editor,
        platform::Point canvasPoint, KQCanvasCore::BaseLayoutEngine& engine);
    // True when the drag extended a text selection begun by a click.
    bool dragSelection(KQCanvasCore::BaseLayoutEngine& engine, platform::Point canvasPoint);

    // The offset under a point in the canvas view's widget coordinates, or notFound.
    std::size_t characterIndex(platform::Point widgetPoint) const;
    // An item-local rectangle in the canvas view's widget coordinates (the zero rectangle without
    // an engine).
    platform::Rect widgetRect(const platform::Rect& itemRect, const KQCanvasCore::LayoutItem& item) const;

    // A replacement range with no value means the marked or selected text.
    void insertText(std::string_view text, std::optional<platform::TextRange> replacementRange);
    void setMarkedText(std::string_view text, platform::TextRange selectedRange,
        std::optional<platform::TextRange> replacementRange);
    // True when the command was one of the text editing commands.
    bool doCommand(std::string_view command);

    const std::optional<std::size_t>& selectionAnchor() const { return m_selectionAnchor; }
    const std::optional<platform::TextRange>& wordAnchor() const { return m_wordAnchor; }
    bool isBlinking() const { return m_blinkTimer && m_blinkTimer->isActive(); }
    int blinkInterval() const { return m_blinkTimer ? m_blinkTimer->interval() : 0; }

private:
    struct ActiveEditor {
        std::shared_ptr<KQCanvasCore::BaseLayoutEngine> engine;
        std::shared_ptr<KQCanvasCore::TextEditable> editor;
        KQCanvasCore::LayoutItem* item = nullptr;
    };
    std::optional<ActiveEditor> activeEditor() const;
    std::size_t offsetAt(KQCanvasCore::LayoutItem& item, KQCanvasCore::TextEditable& editor,
        platform::Point canvasPoint, const KQCanvasCore::BaseLayoutEngine& engine) const;
    // Applies a selection made by the pointer and reports it.
    void applyPointerSelection(platform::TextRange range, KQCanvasCore::LayoutItem& item,
        KQCanvasCore::TextEditable& editor, KQCanvasCore::BaseLayoutEngine& engine);
    void blinkTick();

    CanvasTextInputHost& m_view;
    std::optional<std::size_t> m_selectionAnchor;
    std::optional<platform::TextRange> m_wordAnchor;
    std::unique_ptr<QTimer> m_blinkTimer;
};

} // namespace KQCanvasAppKit
