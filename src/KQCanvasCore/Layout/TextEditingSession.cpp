#include "KQCanvasCore/Layout/TextEditingSession.h"

#include "KQCanvasCore/Layout/EditingScope.h"
#include "KQCanvasCore/Layout/ScopeStack.h"
#include "platform/foundation/ProgrammerError.h"

namespace KQCanvasCore {

namespace {

const LayoutItem& textLayoutItem(const TextEditable& item)
{
    const auto* layoutItem = dynamic_cast<const LayoutItem*>(&item);
    if (!layoutItem)
        platform::programmerError("KQCanvasCore", "a text editable that is not a layout item");
    return *layoutItem;
}

} // namespace

std::shared_ptr<TextEditable> TextEditingSession::activeTextEditor() const
{
    const std::vector<EditingScopeRef>& entered = m_scopes.entered();
    if (entered.empty())
        return nullptr;
    const auto* scope = dynamic_cast<const TextEditingScope*>(entered.back().get());
    return scope ? scope->textItem() : nullptr;
}

void TextEditingSession::beginTextEditing(const std::shared_ptr<TextEditable>& item)
{
    m_scopes.push(std::make_shared<TextEditingScope>(item, "Text"));
    LayoutContext context;
    context.editingScopeChanged = true;
    m_host.reportChange(context);
}

void TextEditingSession::enterTextEditing(
    const std::shared_ptr<TextEditable>& item, platform::Point caretAtCanvas)
{
    const LayoutItem& layoutItem = textLayoutItem(*item);
    m_scopes.enterScopePath(layoutItem);
    beginTextEditing(item);
    const platform::Point local = m_host.itemRenderTransform(layoutItem).inverted().apply(caretAtCanvas);
    setTextSelection({item->characterOffset(local), 0}, *item);
    m_host.reportItemsChanged();
}

void TextEditingSession::setTextSelection(platform::TextRange range, TextEditable& item)
{
    item.setSelectedRange(range);
    LayoutContext context;
    context.customReasons.insert(LayoutChangeReason::textSelection());
    m_host.reportChange(context);
}

void TextEditingSession::endTextEditing()
{
    if (m_scopes.entered().empty() || !dynamic_cast<const TextEditingScope*>(m_scopes.entered().back().get()))
        return;
    m_scopes.popScopes(
        static_cast<std::ptrdiff_t>(m_scopes.entered().size()) - 1, ScopePopSelection::unchanged, true, {});
}

} // namespace KQCanvasCore
