// Single keys pressed without Ctrl, Alt or Meta that pick a tool, switch the presented weight,
// rendering mode or scale, swap or reset the paints, or hide all palettes. The decision is made
// before the menus see the key and only while a document's window (or a palette) has the keyboard
// and no text is being typed, so letters typed into fields and text items stay letters.
#pragma once

#include "OrvaneAppKit/CanvasItems/ToolKind.h"
#include "platform/ui/ModifierFlags.h"

#include <optional>
#include <string>

namespace OrvaneAppKit {

struct BareKeyShortcuts {
    BareKeyShortcuts() = delete;

    enum class KeyWindow { none, document, palette, other };

    // What the application knows when a key goes down.
    struct Context {
        platform::ModifierFlags modifiers = platform::ModifierFlags::none;
        // The key's characters ignoring modifiers, UTF-8.
        std::string characters;
        bool hasFrontmostViewModel = false;
        bool hasModalWindow = false;
        bool canvasTextEditorActive = false;
        bool firstResponderIsText = false;
        KeyWindow keyWindow = KeyWindow::none;
    };

    struct Decision {
        enum class Kind {
            passOn,
            toggleHideAllPalettes,
            swapFillAndStroke,
            resetPaints,
            selectTool,
            sendPresentation
        };
        Kind kind = Kind::passOn;
        std::optional<ToolKind> tool;
        // For a presentation key: the action and the tag of its menu item.
        std::string action;
        int tag = 0;

        // Whether the key is consumed without asking anyone; a presentation key is consumed only
        // when a responder took its action.
        bool consumesOutright() const { return kind != Kind::passOn && kind != Kind::sendPresentation; }
        friend bool operator==(const Decision&, const Decision&) = default;
    };

    static Decision decide(const Context& context);
};

} // namespace OrvaneAppKit
