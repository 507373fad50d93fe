/*
 * Turns one key press and its surroundings into a decision, without carrying it out. Guards come
 * first: a modifier, a missing document, a modal window, text input or a foreign key window hands
 * the key on. What remains is matched in a fixed order of Tab, shifted keys, "d", tool shortcuts
 * and digits, so an earlier match hides a later one.
 */
#include "OrvaneAppKit/Application/BareKeyShortcuts.h"

#include "OrvaneAppKit/CanvasItems/ToolKinds.h"
#include "platform/foundation/UTF8.h"

#include <cctype>

namespace OrvaneAppKit {

namespace {

using Decision = BareKeyShortcuts::Decision;
using Kind = Decision::Kind;

// Lower-cases ASCII letters; anything else is left as it is.
std::string lowercased(std::string text)
{
    for (char& character : text)
        if (static_cast<unsigned char>(character) < 0x80)
            character = static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    return text;
}

Decision of(Kind kind, std::optional<ToolKind> tool = std::nullopt)
{
    return {kind, tool, std::string {}, 0};
}

Decision presentation(const char* action, int tag)
{
    return {Kind::sendPresentation, std::nullopt, action, tag};
}

} // namespace

Decision BareKeyShortcuts::decide(const Context& context)
{
    using platform::ModifierFlags;
    const Decision passOn = of(Kind::passOn);
    // Shift is left out of this mask because Shift+X has a meaning further down.
    if ((context.modifiers & (ModifierFlags::command | ModifierFlags::control | ModifierFlags::option))
        != ModifierFlags::none)
        return passOn;
    if (!context.hasFrontmostViewModel || context.hasModalWindow || context.canvasTextEditorActive
        || context.firstResponderIsText || context.keyWindow == KeyWindow::none
        || context.keyWindow == KeyWindow::other)
        return passOn;
    if (context.characters.empty())
        return passOn;
    const std::string key = lowercased(context.characters);
    // Code points are counted, not bytes, so a single non-ASCII character still reaches the tool
    // lookup.
    if (platform::UTF8::codePointCount(key) != 1)
        return passOn;

    // Tested before Shift, so Shift+Tab toggles the palettes too. With a palette as key window,
    // Tab is passed on.
    if (key == "\t")
        return context.keyWindow == KeyWindow::document ? of(Kind::toggleHideAllPalettes) : passOn;
    if (contains(context.modifiers, ModifierFlags::shift))
        return key == "x" ? of(Kind::swapFillAndStroke) : passOn;
    if (key == "d")
        return of(Kind::resetPaints);
    if (auto tool = ToolKinds::forShortcut(key))
        return of(Kind::selectTool, tool);
    // The digits map to zero-based tags: 1 to 3 give weights 0 to 2, 4 to 7 give rendering modes 0
    // to 3, and 8, 9 and 0 give sizes 0, 1 and 2.
    if (key.size() == 1 && key[0] >= '0' && key[0] <= '9') {
        const int digit = key[0] - '0';
        if (digit >= 1 && digit <= 3)
            return presentation("changeWeight:", digit - 1);
        if (digit >= 4 && digit <= 7)
            return presentation("changeRenderMode:", digit - 4);
        if (digit == 0)
            return presentation("changeSizeMode:", 2);
        return presentation("changeSizeMode:", digit - 8);
    }
    return passOn;
}

} // namespace OrvaneAppKit
