// A type-erased equatable and hashable value: two are equal when they hold values of the same type
// that compare equal, so values of different types never collide. Copies share the held value.
#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace platform {

template<class T>
concept Hashable = std::equality_comparable<T> && requires(const T& value)
{
    {
        std::hash<T> {}(value)
        } -> std::convertible_to<std::size_t>;
};

class AnyHashable {
public:
    template<class T>
    requires(!std::same_as<std::decay_t<T>, AnyHashable>)
        && Hashable<std::decay_t<T>> explicit AnyHashable(T value)
        : m_box(std::make_shared<Box<std::decay_t<T>>>(std::move(value)))
    {
    }

    // The held value's hash mixed with its type's.
    std::size_t hash() const { return m_box->hash(); }
    // The held value when it has the type, else null.
    template<class T> const T* as() const
    {
        auto* box = dynamic_cast<const Box<T>*>(m_box.get());
        return box ? &box->value : nullptr;
    }

    friend bool operator==(const AnyHashable& a, const AnyHashable& b)
    {
        return a.m_box->type() == b.m_box->type() && a.m_box->equals(*b.m_box);
    }

private:
    struct Base {
        virtual ~Base() = default;
        virtual std::type_index type() const = 0;
        // Called only with a box of the same type.
        virtual bool equals(const Base& other) const = 0;
        virtual std::size_t hash() const = 0;
    };
    template<class T> struct Box final : Base {
        explicit Box(T held)
            : value(std::move(held))
        {
        }
        std::type_index type() const override { return typeid(T); }
        bool equals(const Base& other) const override
        {
            return value == static_cast<const Box&>(other).value;
        }
        std::size_t hash() const override { return std::hash<T> {}(value) ^ typeid(T).hash_code(); }
        T value;
    };

    std::shared_ptr<const Base> m_box;
};

} // namespace platform

template<> struct std::hash<platform::AnyHashable> {
    std::size_t operator()(const platform::AnyHashable& value) const noexcept { return value.hash(); }
};
