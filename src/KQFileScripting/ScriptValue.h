#pragma once

// A value as scripts exchange it with the object model, whatever engine runs the script: missing
// value, null, flags, numbers, text, lists, records, file locations, references to scriptable
// objects (by specifier, never by pointer, so they are found anew on every use) and enumeration
// codes.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace KQFileScripting {

class ScriptObjectSpecifier;
struct ScriptValue;

using ScriptList = std::vector<ScriptValue>;
using ScriptRecord = std::vector<std::pair<std::string, ScriptValue>>;

struct ScriptMissing {
    friend bool operator==(ScriptMissing, ScriptMissing) = default;
};
struct ScriptNull {
    friend bool operator==(ScriptNull, ScriptNull) = default;
};
struct ScriptFileURL {
    std::string path;
    friend bool operator==(const ScriptFileURL&, const ScriptFileURL&) = default;
};
struct ScriptEnumCode {
    std::uint32_t code = 0;
    friend bool operator==(ScriptEnumCode, ScriptEnumCode) = default;
};
// Two references are equal when their specifiers name the same thing the same way.
struct ScriptObjectRef {
    std::shared_ptr<const ScriptObjectSpecifier> specifier;
    friend bool operator==(const ScriptObjectRef& a, const ScriptObjectRef& b);
};

struct ScriptValue {
    using Storage = std::variant<ScriptMissing, ScriptNull, bool, std::int64_t, double, std::string,
        ScriptList, ScriptRecord, ScriptFileURL, ScriptObjectRef, ScriptEnumCode>;

    Storage storage;

    ScriptValue() = default;
    ScriptValue(ScriptMissing value)
        : storage(value)
    {
    }
    ScriptValue(ScriptNull value)
        : storage(value)
    {
    }
    ScriptValue(bool value)
        : storage(value)
    {
    }
    ScriptValue(int value)
        : storage(static_cast<std::int64_t>(value))
    {
    }
    ScriptValue(std::int64_t value)
        : storage(value)
    {
    }
    ScriptValue(double value)
        : storage(value)
    {
    }
    ScriptValue(std::string value)
        : storage(std::move(value))
    {
    }
    ScriptValue(const char* value)
        : storage(std::string(value))
    {
    }
    ScriptValue(ScriptList value)
        : storage(std::move(value))
    {
    }
    ScriptValue(ScriptRecord value)
        : storage(std::move(value))
    {
    }
    ScriptValue(ScriptFileURL value)
        : storage(std::move(value))
    {
    }
    ScriptValue(ScriptObjectRef value)
        : storage(std::move(value))
    {
    }
    ScriptValue(ScriptEnumCode value)
        : storage(value)
    {
    }

    static ScriptValue missing() { return ScriptValue {}; }
    static ScriptValue code(std::uint32_t value) { return ScriptEnumCode {value}; }

    bool isMissing() const { return std::holds_alternative<ScriptMissing>(storage); }
    bool isNull() const { return std::holds_alternative<ScriptNull>(storage); }
    // A number object: flags, integers, reals and enumeration codes.
    bool isNumber() const;

    // The number a number object holds (an enumeration code as its unsigned value); none for the
    // other kinds.
    std::optional<double> number() const;
    // The number truncated to 32 bits, as enumeration setters read it; none for non-numbers and
    // for numbers that are not finite.
    std::optional<std::uint32_t> code32() const;
    // Any number object read as a flag (non-zero is true).
    std::optional<bool> flag() const;
    const std::string* text() const { return std::get_if<std::string>(&storage); }
    const ScriptList* list() const { return std::get_if<ScriptList>(&storage); }
    const ScriptRecord* record() const { return std::get_if<ScriptRecord>(&storage); }
    const ScriptObjectRef* objectRef() const { return std::get_if<ScriptObjectRef>(&storage); }
    const ScriptFileURL* fileURL() const { return std::get_if<ScriptFileURL>(&storage); }

    friend bool operator==(const ScriptValue& a, const ScriptValue& b);
};

} // namespace KQFileScripting

template<> struct std::hash<KQFileScripting::ScriptValue> {
    std::size_t operator()(const KQFileScripting::ScriptValue& value) const noexcept;
};
