#pragma once

// One enumeration's four-character codes, read both ways: a value missing from the table gives
// code 0, a code missing gives none. Built once from a list of (case, code text) pairs.

#include "KQFileScripting/FourCharCode.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace KQFileScripting {

template<class Value> class ScriptCodeTable {
public:
    struct Entry {
        Value value;
        std::uint32_t code;
        std::string text;
    };

    ScriptCodeTable(std::string name, std::initializer_list<std::pair<Value, std::string_view>> pairs)
        : m_name(std::move(name))
    {
        m_entries.reserve(pairs.size());
        for (const auto& [value, text] : pairs)
            m_entries.push_back({value, fourCharCode(text), std::string(text)});
    }

    const std::string& name() const { return m_name; }
    const std::vector<Entry>& entries() const { return m_entries; }

    std::uint32_t code(const Value& value) const
    {
        for (const auto& entry : m_entries) {
            if (entry.value == value)
                return entry.code;
        }
        return 0;
    }
    std::optional<Value> value(std::uint32_t code) const
    {
        for (const auto& entry : m_entries) {
            if (entry.code == code)
                return entry.value;
        }
        return std::nullopt;
    }

private:
    std::string m_name;
    std::vector<Entry> m_entries;
};

} // namespace KQFileScripting
