// The name of one inspector key, declared once as a constant in its family's header beside the
// facets that serve it, together with the name of the undo step its write records (none for
// read-only keys and for writes that name their own step). Controls, the selection proxy and the
// facets spell a key only through its constant; it passes wherever a key's text is taken.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace OrvaneAppKit {

class InspectorKey {
public:
    // No key, as a row's enabling key when the row has none.
    constexpr InspectorKey() = default;
    constexpr InspectorKey(std::nullptr_t) { }
    constexpr explicit InspectorKey(const char* name, const char* undoName = nullptr)
        : m_name(name)
        , m_undoName(undoName)
    {
    }

    constexpr std::string_view name() const { return m_name ? std::string_view(m_name) : std::string_view(); }
    constexpr const char* c_str() const { return m_name ? m_name : ""; }
    constexpr std::optional<std::string_view> undoName() const
    {
        if (!m_undoName)
            return std::nullopt;
        return std::string_view(m_undoName);
    }
    constexpr explicit operator bool() const { return m_name != nullptr; }

    constexpr operator std::string_view() const { return name(); }
    operator std::string() const { return std::string(name()); }

    constexpr bool operator==(const InspectorKey& other) const
    {
        return name() == other.name() && undoName() == other.undoName();
    }

private:
    const char* m_name = nullptr;
    const char* m_undoName = nullptr;
};

} // namespace OrvaneAppKit

template<> struct std::hash<OrvaneAppKit::InspectorKey> {
    std::size_t operator()(const OrvaneAppKit::InspectorKey& key) const noexcept
    {
        return std::hash<std::string_view>()(key.name());
    }
};
