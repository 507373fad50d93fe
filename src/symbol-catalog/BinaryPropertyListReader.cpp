// The binary form, "bplist00": objects found through an offset table, a trailer of 32 bytes at
// the end. Every offset, count and reference is checked against the file; a list or map that
// contains itself (directly or not), or shares children into far more values than the file holds,
// is refused.

#include "symbol-catalog/PropertyList.h"

#include "platform/foundation/UTF8.h"

#include <bit>
#include <cstring>

namespace KQSymbolCatalog::detail {

namespace {

// Serves a single read: read() checks the trailer and sets up the sizes, the table and the guards
// that object() relies on. From the top reference, object() then calls itself for each child.
// Objects must lie between the 8 bytes of the header and the offset table.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes)
        : m_bytes(bytes)
    {
    }

    std::optional<PropertyList> read()
    {
        // Room for the header and the trailer. With fewer than 32 bytes the subtraction below
        // would wrap.
        if (m_bytes.size() < 8 + 32)
            return std::nullopt;
        std::size_t trailer = m_bytes.size() - 32;
        m_offsetSize = m_bytes[trailer + 6];
        m_referenceSize = m_bytes[trailer + 7];
        std::uint64_t objectCount = unsignedAt(trailer + 8, 8);
        std::uint64_t top = unsignedAt(trailer + 16, 8);
        std::uint64_t tableOffset = unsignedAt(trailer + 24, 8);
        if (m_offsetSize < 1 || m_offsetSize > 8 || m_referenceSize < 1 || m_referenceSize > 8)
            return std::nullopt;
        // Dividing keeps a huge count from overflowing, as multiplying it could: a table space of
        // 100 bytes with offsets of 2 allows 50 objects. The order matters too, since the
        // subtraction needs the table to begin before the trailer. The limit also bounds the
        // memory taken for the visiting marks.
        if (objectCount == 0 || top >= objectCount || tableOffset < 8 || tableOffset >= trailer
            || objectCount > (trailer - tableOffset) / m_offsetSize)
            return std::nullopt;
        m_objectCount = objectCount;
        m_tableOffset = tableOffset;
        m_visiting.assign(objectCount, false);
        // Lists that share children may not multiply into more values than the file has bytes
        // for; each reference in a real file is at least one byte, so this bound never bites there.
        m_budget = 4 * m_bytes.size() + 1024;
        return object(top, 0);
    }

private:
    // Highest byte first. Nothing is checked here: callers must know that the range lies in the
    // file and that the size is at most 8.
    std::uint64_t unsignedAt(std::size_t offset, std::size_t size) const
    {
        std::uint64_t value = 0;
        for (std::size_t index = 0; index < size; ++index)
            value = (value << 8) | m_bytes[offset + index];
        return value;
    }

    bool has(std::uint64_t offset, std::uint64_t size) const
    {
        // Written as a subtraction because offset + size could wrap round and seem to fit.
        return offset <= m_tableOffset && size <= m_tableOffset - offset;
    }

    // The count of a marker's low nibble, or of the integer object after it when the nibble is 15.
    std::optional<std::uint64_t> count(std::uint64_t& offset, std::uint8_t marker) const
    {
        std::uint64_t low = marker & 0x0F;
        if (low != 0x0F)
            return low;
        // The longer count has to be an integer object. With marker 0x5F followed by 0x10 0x14,
        // the count is 20 and the offset moves on by two, to the first byte of the contents.
        if (!has(offset, 1) || (m_bytes[offset] & 0xF0) != 0x10)
            return std::nullopt;
        std::uint64_t size = std::uint64_t(1) << (m_bytes[offset] & 0x0F);
        if (size > 8 || !has(offset + 1, size))
            return std::nullopt;
        std::uint64_t value = unsignedAt(offset + 1, size);
        offset += 1 + size;
        return value;
    }

    std::optional<PropertyList> object(std::uint64_t reference, int depth)
    {
        // The range test comes first, as it makes the index into the marks valid. A mark that is
        // set means the object is still being read further up, so it contains itself; a shared
        // child that is already finished has none.
        if (reference >= m_objectCount || depth > propertyListMaximumDepth || m_visiting[reference]
            || m_budget == 0)
            return std::nullopt;
        // Charged for each visit, not once for each object, so a shared child costs again wherever
        // it is referred to.
        --m_budget;
        // The slot is inside the table, because read() has fitted the object count to it.
        std::uint64_t offset = unsignedAt(m_tableOffset + reference * m_offsetSize, m_offsetSize);
        if (offset < 8 || !has(offset, 1))
            return std::nullopt;
        std::uint8_t marker = m_bytes[offset++];
        switch (marker >> 4) {
        case 0x0:
            // Just false and true are taken; the other markers of this kind, null among them, are
            // refused.
            if (marker == 0x08 || marker == 0x09)
                return PropertyList {marker == 0x09};
            return std::nullopt;
        case 0x1: {
            // The nibble is a power of two: 0x13 means 8 bytes. Shorter integers are read without
            // a sign, so 0x10 0xFF is 255, and only the 8-byte form can be negative.
            std::uint64_t size = std::uint64_t(1) << (marker & 0x0F);
            if (size > 8 || !has(offset, size))
                return std::nullopt;
            return PropertyList {static_cast<std::int64_t>(unsignedAt(offset, size))};
        }
        case 0x2:
        case 0x3: {
            std::uint64_t size = std::uint64_t(1) << (marker & 0x0F);
            if ((size != 4 && size != 8) || !has(offset, size))
                return std::nullopt;
            double value;
            if (size == 4) {
                std::uint32_t bits = static_cast<std::uint32_t>(unsignedAt(offset, 4));
                value = std::bit_cast<float>(bits);
            } else {
                value = std::bit_cast<double>(unsignedAt(offset, 8));
            }
            if (marker >> 4 == 0x3)
                return PropertyList {PropertyListDate {value}};
            return PropertyList {value};
        }
        case 0x4:
        case 0x5:
        case 0x6: {
            auto length = count(offset, marker);
            std::uint64_t unit = marker >> 4 == 0x6 ? 2 : 1;
            // Limiting the length first keeps the product from wrapping. For UTF-16 the count is
            // in units, so a length of 3 takes 6 bytes.
            if (!length || *length > m_tableOffset || !has(offset, *length * unit))
                return std::nullopt;
            auto start = m_bytes.begin() + static_cast<std::ptrdiff_t>(offset);
            if (marker >> 4 == 0x4)
                return PropertyList {platform::Data(start, start + static_cast<std::ptrdiff_t>(*length))};
            if (marker >> 4 == 0x5)
                return PropertyList {std::string(start, start + static_cast<std::ptrdiff_t>(*length))};
            return PropertyList {utf16(offset, *length)};
        }
        case 0xA:
        case 0xD: {
            auto length = count(offset, marker);
            // A map holds two references for each entry, a list one.
            std::uint64_t references = marker >> 4 == 0xD ? 2 : 1;
            if (!length || *length > m_tableOffset || !has(offset, *length * references * m_referenceSize))
                return std::nullopt;
            // Set while the children are read and cleared below on success and failure alike. The
            // loops therefore stop without returning: an early return would leave the mark, and
            // later references to this object would be refused.
            m_visiting[reference] = true;
            std::optional<PropertyList> result;
            if (marker >> 4 == 0xA) {
                PropertyListArray array;
                for (std::uint64_t index = 0; index < *length; ++index) {
                    auto element
                        = object(unsignedAt(offset + index * m_referenceSize, m_referenceSize), depth + 1);
                    if (!element)
                        break;
                    array.push_back(std::move(*element));
                }
                // A child that failed leaves the array short, which is how failure shows here. An
                // empty list passes, as both sizes are 0.
                if (array.size() == *length)
                    result = PropertyList {std::move(array)};
            } else {
                PropertyListDictionary dictionary;
                // All key references come first, then all value references in the same order. With
                // 3 entries and references of 2 bytes, each value's reference lies 6 bytes after
                // its key's.
                std::uint64_t valuesOffset = offset + *length * m_referenceSize;
                bool valid = true;
                for (std::uint64_t index = 0; valid && index < *length; ++index) {
                    auto key
                        = object(unsignedAt(offset + index * m_referenceSize, m_referenceSize), depth + 1);
                    auto value = object(
                        unsignedAt(valuesOffset + index * m_referenceSize, m_referenceSize), depth + 1);
                    // A key that isn't text refuses the whole map. If a key occurs twice, the
                    // later value replaces the earlier.
                    valid = key && key->string() && value;
                    if (valid)
                        dictionary[*key->string()] = std::move(*value);
                }
                if (valid)
                    result = PropertyList {std::move(dictionary)};
            }
            m_visiting[reference] = false;
            return result;
        }
        default:
            return std::nullopt;
        }
    }

    std::string utf16(std::uint64_t offset, std::uint64_t length) const
    {
        std::string out;
        for (std::uint64_t index = 0; index < length; ++index) {
            char32_t code = static_cast<char32_t>(unsignedAt(offset + index * 2, 2));
            // A high half followed by a low half makes one character: 0xD83D 0xDE00 gives 0x10000
            // + 0xF400 + 0x200 = 0x1F600. The extra step of the index uses up the low half.
            if (code >= 0xD800 && code < 0xDC00 && index + 1 < length) {
                char32_t low = static_cast<char32_t>(unsignedAt(offset + (index + 1) * 2, 2));
                if (low >= 0xDC00 && low < 0xE000) {
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    ++index;
                }
            }
            // Only halves without a partner still fall in this range. UTF-8 can't carry them, so
            // they become the replacement character.
            if (code >= 0xD800 && code < 0xE000)
                code = 0xFFFD;
            platform::UTF8::append(out, code);
        }
        return out;
    }

    std::span<const std::uint8_t> m_bytes;
    std::uint8_t m_offsetSize = 0;
    std::uint8_t m_referenceSize = 0;
    std::uint64_t m_objectCount = 0;
    std::uint64_t m_tableOffset = 0;
    // True for the lists and maps on the path from the top to the object being read.
    std::vector<bool> m_visiting;
    std::uint64_t m_budget = 0;
};

} // namespace

std::optional<PropertyList> readBinaryPropertyList(std::span<const std::uint8_t> bytes)
{
    return Reader(bytes).read();
}

} // namespace KQSymbolCatalog::detail
