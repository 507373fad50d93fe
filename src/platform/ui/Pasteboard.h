#pragma once

// A pasteboard: the general one (copy and paste, on the system clipboard once the user interface
// installs it), the drag pasteboard, and named ones for private uses. A pasteboard holds items,
// each with several representations; every change of contents, ours or another program's, raises
// the change count, so that a reader can tell whether what it saw is still there. Main thread.

#include "platform/ui/PasteboardItem.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace platform {

class Pasteboard {
public:
    virtual ~Pasteboard() = default;

    virtual std::int64_t changeCount() const = 0;
    // Empties the pasteboard; returns the new change count.
    virtual std::int64_t clearContents() = 0;
    // Adds the items after those already there; false when the backend refused them.
    virtual bool writeObjects(std::vector<PasteboardItem> items) = 0;
    virtual std::vector<PasteboardItem> pasteboardItems() const = 0;

    // The types of all items, each once, in order of first appearance.
    std::vector<std::string> types() const;
    // The first of the wanted types that some item offers.
    std::optional<std::string> availableType(const std::vector<std::string>& wanted) const;
    // The representation of the type from the first item that has it.
    std::optional<Data> data(std::string_view type) const;
    std::optional<std::string> string(std::string_view type) const;
    // Replaces the contents with one item holding this one representation.
    bool setData(std::string type, Data data);
    bool setString(std::string type, std::string_view text);

    // The general pasteboard in use: an in-memory one until another is installed.
    static Pasteboard& general();
    static std::shared_ptr<Pasteboard> installGeneral(std::shared_ptr<Pasteboard> pasteboard);
    static Pasteboard& drag();
    // The same in-memory pasteboard for the same name, for the life of the process.
    static Pasteboard& withName(std::string_view name);
};

// A pasteboard kept in memory: tests, named pasteboards, and the drag pasteboard between drags.
class MemoryPasteboard final : public Pasteboard {
public:
    std::int64_t changeCount() const override { return m_changeCount; }
    std::int64_t clearContents() override;
    bool writeObjects(std::vector<PasteboardItem> items) override;
    std::vector<PasteboardItem> pasteboardItems() const override { return m_items; }

private:
    std::int64_t m_changeCount = 0;
    std::vector<PasteboardItem> m_items;
};

} // namespace platform
