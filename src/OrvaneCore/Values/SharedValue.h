// An immutable value held once and shared by every copy, for large parts of values that are copied
// far more often than they are made (a cached compile hands its layers out on every recompile).
// Copies share the one value; equality and hashing look at the contents, so a holder still
// behaves as a plain value. To change it, build a new value and assign it.
#pragma once

#include <concepts>
#include <cstddef>
#include <functional>
#include <memory>
#include <utility>

namespace OrvaneCore {

template<typename T> class SharedValue {
public:
    // The empty value, one instance shared by all default holders.
    SharedValue()
        : m_value(empty())
    {
    }
    SharedValue(T value)
        : m_value(std::make_shared<const T>(std::move(value)))
    {
    }

    const T& value() const { return *m_value; }
    const T& operator*() const { return *m_value; }
    const T* operator->() const { return m_value.get(); }

    // True when both hold the same instance, which equal contents do not imply.
    bool sharesWith(const SharedValue& other) const { return m_value == other.m_value; }

    friend bool operator==(const SharedValue& lhs, const SharedValue& rhs)
    {
        return lhs.m_value == rhs.m_value || *lhs.m_value == *rhs.m_value;
    }

private:
    static const std::shared_ptr<const T>& empty()
    {
        static const std::shared_ptr<const T> instance = std::make_shared<const T>();
        return instance;
    }

    // Never null.
    std::shared_ptr<const T> m_value;
};

} // namespace OrvaneCore

template<typename T>
requires requires(const T& value)
{
    {
        std::hash<T> {}(value)
        } -> std::convertible_to<std::size_t>;
}
struct std::hash<OrvaneCore::SharedValue<T>> {
    std::size_t operator()(const OrvaneCore::SharedValue<T>& value) const noexcept
    {
        return std::hash<T> {}(value.value());
    }
};
