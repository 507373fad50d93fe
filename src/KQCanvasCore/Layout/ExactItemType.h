// Tests of an item's own class, not of a class built on it (a plain shape, not a text item). They
// take the item itself: typeid evaluates the operand of a class with virtual functions, so given
// `*item` directly it would run the call reaching the item (a smart pointer's *), an expression a
// reader of typeid takes for unevaluated.
#pragma once

#include <typeinfo>

namespace KQCanvasCore {

// Whether the item is of the class Exact and of no class derived from it.
template<class Exact, class Item> bool isExactly(const Item& item)
{
    return typeid(item) == typeid(Exact);
}

// The item's own class.
template<class Item> const std::type_info& exactType(const Item& item)
{
    return typeid(item);
}

} // namespace KQCanvasCore
