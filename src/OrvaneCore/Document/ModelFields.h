// The table of a model class's stored fields: for each field its record key, its change-report
// key, where it lives in the class's field struct and how it is coded. One table per class drives
// the record (encode), the reading of a record (decode) and the keys the setters report, so that
// the three cannot drift apart; a clone copies the whole field struct.
#pragma once

#include "KQFile/KQValueCoding.h"
#include "KQFile/ModelID.h"
#include "KQFile/ObjectValue.h"
#include "OrvaneCore/Document/JSONText.h"
#include "platform/foundation/ProgrammerError.h"
#include "platform/graphics/GeometryCoding.h"

#include <cmath>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace OrvaneCore {

enum class FieldKind { value, json, link };

template<class Fields> class FieldTable {
public:
    struct Entry {
        std::string key;
        // The key under which a change is reported: the record key, or a link's relationship name.
        std::string reportKey;
        FieldKind kind = FieldKind::value;
        std::size_t offset = 0;
        // Two rotation centres that are both absent (a non-finite coordinate) count as equal.
        bool absentCentresEqual = false;
        std::function<void(const Fields&, KQFile::ObjectDictionary&)> encode;
        std::function<void(Fields&, const KQFile::ObjectDictionary&)> decode;
        std::function<std::optional<KQFile::ModelID>(const Fields&)> linkID;
        std::function<std::optional<KQFile::ModelID>&(Fields&)> linkMember;
    };

    FieldTable(std::initializer_list<Entry> entries)
        : m_entries(entries)
    {
    }

    // The table of a struct that derives from `Base`: the base's rows, then the struct's own.
    template<class Base>
    requires(std::is_base_of_v<Base, Fields> && !std::is_same_v<Base, Fields>)
        FieldTable(const FieldTable<Base>& base, std::initializer_list<Entry> entries)
    {
        static const Fields probe {};
        const auto baseOffset
            = static_cast<std::size_t>(reinterpret_cast<const char*>(static_cast<const Base*>(&probe))
                - reinterpret_cast<const char*>(&probe));
        for (const auto& row : base.entries()) {
            Entry entry;
            entry.key = row.key;
            entry.reportKey = row.reportKey;
            entry.kind = row.kind;
            entry.offset = baseOffset + row.offset;
            entry.absentCentresEqual = row.absentCentresEqual;
            entry.encode = row.encode;
            entry.decode = row.decode;
            if (row.linkID)
                entry.linkID = row.linkID;
            if (row.linkMember)
                entry.linkMember = row.linkMember;
            m_entries.push_back(std::move(entry));
        }
        m_entries.insert(m_entries.end(), entries.begin(), entries.end());
    }

    const std::vector<Entry>& entries() const { return m_entries; }

    // Every field in declaration order; optional fields and links only when set.
    KQFile::ObjectDictionary encode(const Fields& fields) const
    {
        KQFile::ObjectDictionary record;
        for (const Entry& entry : m_entries)
            entry.encode(fields, record);
        return record;
    }

    // Fields the record lacks, or holds in a form that does not convert, keep their values;
    // optional fields and links are always assigned.
    void decode(Fields& fields, const KQFile::ObjectDictionary& record) const
    {
        for (const Entry& entry : m_entries)
            entry.decode(fields, record);
    }

    // The entry of the field that `member` is, in the struct `fields`.
    template<class T> const Entry& entryFor(const Fields& fields, const T& member) const
    {
        const std::size_t offset = static_cast<std::size_t>(
            reinterpret_cast<const char*>(&member) - reinterpret_cast<const char*>(&fields));
        for (const Entry& entry : m_entries) {
            if (entry.offset == offset)
                return entry;
        }
        platform::programmerError("OrvaneCore", "a model field is missing from its class's field table");
    }

    const Entry* entryForKey(std::string_view key) const
    {
        for (const Entry& entry : m_entries) {
            if (entry.key == key)
                return &entry;
        }
        return nullptr;
    }

private:
    std::vector<Entry> m_entries;
};

namespace fieldDetail {

template<class Fields, class T> std::size_t offsetOf(T Fields::*member)
{
    static const Fields probe {};
    return static_cast<std::size_t>(
        reinterpret_cast<const char*>(&(probe.*member)) - reinterpret_cast<const char*>(&probe));
}

template<class T> struct IsOptional : std::false_type {
};
template<class T> struct IsOptional<std::optional<T>> : std::true_type {
    using Element = T;
};

} // namespace fieldDetail

// A plain value: text, Boolean, number, point, size, rectangle, list of text, data; an optional
// one is written only when set and read as absent when its key is.
template<class Fields, class T> typename FieldTable<Fields>::Entry field(std::string key, T Fields::*member)
{
    typename FieldTable<Fields>::Entry entry;
    entry.key = key;
    entry.reportKey = key;
    entry.offset = fieldDetail::offsetOf(member);
    if constexpr (fieldDetail::IsOptional<T>::value) {
        using Element = typename fieldDetail::IsOptional<T>::Element;
        entry.encode = [member, key](const Fields& fields, KQFile::ObjectDictionary& record) {
            if (const auto& value = fields.*member)
                KQFile::KQValueCoding::encode(*value, record, key);
        };
        entry.decode = [member, key](Fields& fields, const KQFile::ObjectDictionary& record) {
            fields.*member = KQFile::KQValueCoding::decode<Element>(key, record);
        };
    } else {
        entry.encode = [member, key](const Fields& fields, KQFile::ObjectDictionary& record) {
            KQFile::KQValueCoding::encode(fields.*member, record, key);
        };
        entry.decode = [member, key](Fields& fields, const KQFile::ObjectDictionary& record) {
            if (auto value = KQFile::KQValueCoding::decode<T>(key, record))
                fields.*member = std::move(*value);
        };
    }
    return entry;
}

// A rotation centre: a point whose absence is (NaN, NaN); two absent centres are equal.
template<class Fields>
typename FieldTable<Fields>::Entry centreField(std::string key, platform::Point Fields::*member)
{
    auto entry = field(std::move(key), member);
    entry.absentCentresEqual = true;
    return entry;
}

// The JSON text of a compound value, stored in the record as plain text.
template<class Fields> typename FieldTable<Fields>::Entry jsonField(std::string key, JSONText Fields::*member)
{
    typename FieldTable<Fields>::Entry entry;
    entry.key = key;
    entry.reportKey = key;
    entry.kind = FieldKind::json;
    entry.offset = fieldDetail::offsetOf(member);
    entry.encode = [member, key](const Fields& fields, KQFile::ObjectDictionary& record) {
        KQFile::KQValueCoding::encode((fields.*member).text(), record, key);
    };
    entry.decode = [member, key](Fields& fields, const KQFile::ObjectDictionary& record) {
        if (auto text = KQFile::KQValueCoding::decode<std::string>(key, record))
            fields.*member = JSONText(std::move(*text));
    };
    return entry;
}

// A parent link, stored under its identifier key as the identifier's text and reported under its
// relationship name. Reading a record always assigns it: text that is no identifier, or no text,
// gives no link.
template<class Fields>
typename FieldTable<Fields>::Entry linkField(
    std::string key, std::string relationship, std::optional<KQFile::ModelID> Fields::*member)
{
    typename FieldTable<Fields>::Entry entry;
    entry.key = key;
    entry.reportKey = std::move(relationship);
    entry.kind = FieldKind::link;
    entry.offset = fieldDetail::offsetOf(member);
    entry.encode = [member, key](const Fields& fields, KQFile::ObjectDictionary& record) {
        if (const auto& id = fields.*member)
            record.insert_or_assign(key, KQFile::ObjectValue(id->stringValue()));
    };
    entry.decode = [member, key](Fields& fields, const KQFile::ObjectDictionary& record) {
        const auto found = record.find(key);
        const std::string* text = found == record.end() ? nullptr : found->second.string();
        fields.*member = text ? KQFile::ModelID::fromString(*text) : std::nullopt;
    };
    entry.linkID = [member](const Fields& fields) { return fields.*member; };
    entry.linkMember = [member](Fields& fields) -> std::optional<KQFile::ModelID>& { return fields.*member; };
    return entry;
}

// Whether a rotation centre is present: both coordinates finite.
inline bool isPresentCentre(const platform::Point& centre)
{
    return std::isfinite(centre.x) && std::isfinite(centre.y);
}

} // namespace OrvaneCore
