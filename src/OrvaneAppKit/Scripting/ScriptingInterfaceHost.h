#pragma once

// What the interface scripting objects ask of the running editor's windows: the palettes, the
// inspectors, the symbol library, the animation palette and a document's warnings palette. The
// user-interface layer installs the one host; without it (a program that runs no interface)
// every window is absent. Frames are in screen points, origin at the top-left of the primary
// screen, y downwards. Main thread only.

#include "OrvaneAppKit/Scripting/ScriptingEnums.h"
#include "platform/graphics/Rect.h"
#include "platform/graphics/Size.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace OrvaneAppKit {

class OrvaneDocument;

enum class InterfaceWindowKind {
    tools,
    layers,
    align,
    preview,
    inspector,
    symbolLibrary,
    animation,
    warnings
};

// One window of the interface: by kind, an inspector also by its unique ID, a warnings palette by
// its document.
struct InterfaceWindow {
    InterfaceWindowKind kind = InterfaceWindowKind::tools;
    std::int64_t inspectorID = 0;
    OrvaneDocument* document = nullptr;
};

struct InterfaceWindowFrame {
    platform::Rect frame;
    platform::Size minimum;
    platform::Size maximum;
};

class ScriptingInterfaceHost {
public:
    virtual ~ScriptingInterfaceHost() = default;

    // The installed host; none when no interface runs.
    static ScriptingInterfaceHost* shared();
    static void setShared(ScriptingInterfaceHost* host);

    // The window's frame and size limits; none when it has no window. With `make`, a palette or
    // panel never opened is made (not shown) first.
    virtual std::optional<InterfaceWindowFrame> frame(const InterfaceWindow& window, bool make) = 0;
    // The frame is already within the window's size limits.
    virtual void setFrame(const InterfaceWindow& window, const platform::Rect& frame) = 0;
    // Reading never makes a window.
    virtual bool isShown(const InterfaceWindow& window) = 0;
    virtual void setShown(const InterfaceWindow& window, bool shown) = 0;
    // Makes the window the key window and brings it to the front.
    virtual void focus(const InterfaceWindow& window) = 0;

    // The unique IDs of the open inspector windows, in opening order.
    virtual std::vector<std::int64_t> inspectorIDs() = 0;
    virtual std::optional<ScriptingEnums::InspectorPane> inspectorPane(std::int64_t id) = 0;
    virtual void showInspectorPane(std::int64_t id, ScriptingEnums::InspectorPane pane) = 0;
    virtual void closeInspector(std::int64_t id) = 0;

    virtual std::string symbolSearchText() = 0;
    virtual void setSymbolSearchText(const std::string& text) = 0;
    virtual std::optional<std::string> selectedCategoryID() = 0;
    // Selects the row of the category among the rows the library's sidebar shows (the empty
    // identifier: all categories); false when it shows none with that identifier.
    virtual bool selectCategory(const std::string& id) = 0;
    virtual std::optional<std::string> activeSourceID() = 0;
    virtual void selectSource(const std::string& id) = 0;

    // The open animation palette's effect, else the frontmost document's stored one, else the
    // palette's last choice.
    virtual AnimationEffectKind currentEffectKind() = 0;
    // Into the open palette, else into the frontmost document's stored settings; false when there
    // is neither. Closing the palette writes its settings into the document first.
    virtual bool selectEffectKind(AnimationEffectKind kind) = 0;
    virtual bool systemDrawsEffects() const = 0;

    // Whether the document has a window, which its warnings palette needs.
    virtual bool hasDocumentWindow(const OrvaneDocument& document) = 0;
};

} // namespace OrvaneAppKit
