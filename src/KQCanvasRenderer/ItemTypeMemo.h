// Whether items of one type derive from a class, worked out once for each type: the renderer asks
// it of every item in every frame (is it a container, does it keep an outline?), and a
// dynamic_cast that fails on a class with many bases walks the whole hierarchy, comparing names,
// which was a fifth of a drop's frame of 5,000 selected shapes.
#pragma once

#include <typeinfo>
#include <utility>
#include <vector>

namespace KQCanvasRenderer {

template<class Target> class ItemTypeMemo {
public:
    // What dynamic_cast gives, cast only for the types that derive from Target.
    template<class Item> static const Target* cast(const Item& item)
    {
        return derives(item) ? dynamic_cast<const Target*>(&item) : nullptr;
    }

    // Whether the item's own type derives from Target. Types are told apart by the address of
    // their type information alone: two addresses for one type only make two entries that agree.
    template<class Item> static bool derives(const Item& item)
    {
        thread_local std::vector<std::pair<const std::type_info*, bool>> known;
        const std::type_info* type = &typeid(item);
        for (const auto& [seen, answer] : known) {
            if (seen == type)
                return answer;
        }
        const bool answer = dynamic_cast<const Target*>(&item) != nullptr;
        known.emplace_back(type, answer);
        return answer;
    }
};

} // namespace KQCanvasRenderer
