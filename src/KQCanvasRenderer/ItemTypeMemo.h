// What dynamic_cast from an item to a class gives, worked out once for each type of item: the
// renderer asks it of every item in every frame (is it a container, does it keep an outline?), and
// a dynamic_cast on a class with many bases walks the whole hierarchy, comparing names, which was
// a fifth of a drop's frame of 5,000 selected shapes.
#pragma once

#include <cstddef>
#include <typeinfo>
#include <vector>

namespace KQCanvasRenderer {

template<class Target> class ItemTypeMemo {
public:
    // The item as a Target, none when its type does not derive from Target. Within the objects of
    // one most-derived type the Target part lies at one distance from the Item part, which the
    // first cast finds; later ones only add it.
    template<class Item> static const Target* cast(const Item& item)
    {
        const Entry& entry = entryFor(item);
        if (!entry.derives)
            return nullptr;
        return reinterpret_cast<const Target*>(reinterpret_cast<const char*>(&item) + entry.offset);
    }
    template<class Item> static bool derives(const Item& item) { return entryFor(item).derives; }
    // How many casts this thread has made to answer for Item, for tests to see the memo at work.
    template<class Item> static std::size_t castsMade() { return known<Item>().size(); }

private:
    struct Entry {
        const std::type_info* type;
        bool derives;
        std::ptrdiff_t offset;
    };
    template<class Item> static std::vector<Entry>& known()
    {
        thread_local std::vector<Entry> entries;
        return entries;
    }
    // Types are told apart by the address of their type information alone: two addresses for one
    // type only make two entries that agree.
    template<class Item> static const Entry& entryFor(const Item& item)
    {
        std::vector<Entry>& entries = known<Item>();
        const std::type_info* type = &typeid(item);
        for (const Entry& entry : entries) {
            if (entry.type == type)
                return entry;
        }
        const Target* target = dynamic_cast<const Target*>(&item);
        const std::ptrdiff_t offset
            = target ? reinterpret_cast<const char*>(target) - reinterpret_cast<const char*>(&item) : 0;
        return entries.emplace_back(Entry {type, target != nullptr, offset});
    }
};

} // namespace KQCanvasRenderer
