// The scopes the user steps into to edit inside an item: the children of a container, the
// elements of an element host, or the characters of a text. The innermost scope decides what a
// click or a marquee selects.
#pragma once

#include "KQCanvasCore/Layout/ContainerItem.h"
#include "KQCanvasCore/Layout/ElementHost.h"
#include "KQCanvasCore/Layout/LayoutItem.h"
#include "KQCanvasCore/Layout/TextEditable.h"
#include "KQCanvasCore/Values/SelectionID.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace KQCanvasCore {

class EditingScope {
public:
    virtual ~EditingScope() = default;
    virtual LayoutItemRef scopeItem() const = 0;
    virtual std::string displayName() const = 0;
    // The container whose children are the content; none when the scope edits something else.
    virtual ContainerItemRef childContainer() const = 0;
    virtual std::optional<SelectionID> selectableHit(
        platform::Point point, double tolerance, const BaseLayoutEngine& engine) const = 0;
    virtual std::vector<SelectionID> selectables(
        const platform::Rect& rect, const BaseLayoutEngine& engine) const = 0;
    virtual bool contains(platform::Point point, const BaseLayoutEngine& engine) const = 0;
};

using EditingScopeRef = std::shared_ptr<EditingScope>;

// What popping scopes does to the selection afterwards.
enum class ScopePopSelection { unchanged, deselectAll, selectExitedItem };

class ContainerEditingScope final : public EditingScope {
public:
    explicit ContainerEditingScope(
        ContainerItemRef container, std::optional<std::string> displayName = std::nullopt);

    const ContainerItemRef& container() const { return m_container; }
    LayoutItemRef scopeItem() const override { return m_container; }
    std::string displayName() const override { return m_displayName; }
    ContainerItemRef childContainer() const override { return m_container; }
    std::optional<SelectionID> selectableHit(
        platform::Point point, double tolerance, const BaseLayoutEngine& engine) const override;
    std::vector<SelectionID> selectables(
        const platform::Rect& rect, const BaseLayoutEngine& engine) const override;
    bool contains(platform::Point point, const BaseLayoutEngine& engine) const override;

private:
    ContainerItemRef m_container;
    std::string m_displayName;
};

class ElementsEditingScope final : public EditingScope {
public:
    // The host must be a LayoutItem; its item is what the scope edits.
    ElementsEditingScope(std::shared_ptr<ElementHost> host, std::string displayName);

    const std::shared_ptr<ElementHost>& host() const { return m_host; }
    LayoutItemRef scopeItem() const override { return m_item; }
    std::string displayName() const override { return m_displayName; }
    ContainerItemRef childContainer() const override { return nullptr; }
    std::optional<SelectionID> selectableHit(
        platform::Point point, double tolerance, const BaseLayoutEngine& engine) const override;
    std::vector<SelectionID> selectables(
        const platform::Rect& rect, const BaseLayoutEngine& engine) const override;
    bool contains(platform::Point point, const BaseLayoutEngine& engine) const override;

private:
    std::shared_ptr<ElementHost> m_host;
    LayoutItemRef m_item;
    std::string m_displayName;
};

class TextEditingScope final : public EditingScope {
public:
    // The text item must be a LayoutItem.
    TextEditingScope(std::shared_ptr<TextEditable> textItem, std::string displayName);

    const std::shared_ptr<TextEditable>& textItem() const { return m_textItem; }
    LayoutItemRef scopeItem() const override { return m_item; }
    std::string displayName() const override { return m_displayName; }
    ContainerItemRef childContainer() const override { return nullptr; }
    std::optional<SelectionID> selectableHit(platform::Point, double, const BaseLayoutEngine&) const override
    {
        return std::nullopt;
    }
    std::vector<SelectionID> selectables(const platform::Rect&, const BaseLayoutEngine&) const override
    {
        return {};
    }
    bool contains(platform::Point point, const BaseLayoutEngine& engine) const override;

private:
    std::shared_ptr<TextEditable> m_textItem;
    LayoutItemRef m_item;
    std::string m_displayName;
};

// Whether the item's frame holds the canvas point mapped into the item (its rotation and shear
// undone).
bool itemHoldsCanvasPoint(const LayoutItem& item, platform::Point point, const BaseLayoutEngine& engine);

} // namespace KQCanvasCore
