// The text being edited on one engine's canvas: an item is edited while its text scope is the
// innermost scope. It belongs to its engine, whose scopes it enters and leaves and through which,
// its host, it reports.
#pragma once

#include "KQCanvasCore/Layout/TextEditable.h"
#include "KQCanvasCore/Layout/TextEditingHost.h"
#include "platform/graphics/Point.h"

#include <memory>

namespace KQCanvasCore {

class ScopeStack;

class TextEditingSession {
public:
    TextEditingSession(ScopeStack& scopes, TextEditingHost& host)
        : m_scopes(scopes)
        , m_host(host)
    {
    }
    TextEditingSession(const TextEditingSession&) = delete;
    TextEditingSession& operator=(const TextEditingSession&) = delete;

    std::shared_ptr<TextEditable> activeTextEditor() const;
    // The item must be a LayoutItem.
    void beginTextEditing(const std::shared_ptr<TextEditable>& item);
    // Enters the scopes down to the item and puts the caret under the canvas point.
    void enterTextEditing(const std::shared_ptr<TextEditable>& item, platform::Point caretAtCanvas);
    void setTextSelection(platform::TextRange range, TextEditable& item);
    // Pops the innermost scope when it is a text scope, committing its pending input.
    void endTextEditing();

private:
    ScopeStack& m_scopes;
    TextEditingHost& m_host;
};

} // namespace KQCanvasCore
