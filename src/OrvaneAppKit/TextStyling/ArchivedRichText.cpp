/*
 * Turns the bytes of a keyed archive of an attributed string into a KQText::AttributedText.
 * BinaryPlist reads the trailer and offset table once and then decodes single objects on request.
 * KeyedArchive sits on top and resolves UIDs through the "$objects" array, and
 * unarchivedAttributedText walks from the root to the string, its attributes and its runs. The two
 * readers keep references, so the data must outlive the plist and the plist the archive. A broken
 * structure gives nullopt, while a single attribute that cannot be read is left out.
 */
#include "OrvaneAppKit/TextStyling/ArchivedRichText.h"

#include "platform/text/UTF16.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace OrvaneAppKit {

namespace {

// One object of a binary property list. References between objects stay indices until they are
// followed, so that a damaged list cannot make the reader loop.
struct PlistObject {
    // A type of its own keeps archive references apart from plain integers; KeyedArchive::uid()
    // accepts nothing else.
    struct Uid {
        std::uint64_t value = 0;
    };
    struct Array {
        std::vector<std::uint64_t> items;
    };
    // Pairs of key index and value index in file order. Keys are not resolved here, and duplicates
    // stay in the list.
    struct Dictionary {
        std::vector<std::pair<std::uint64_t, std::uint64_t>> entries;
    };
    // The empty state stands for null and for the other markers of kind 0 that are not booleans.
    // One-byte strings and UTF-16 strings stay separate, so callers have to check for both where
    // either may occur.
    std::variant<std::monostate, bool, std::int64_t, double, std::string, std::u16string, platform::Data, Uid,
        Array, Dictionary>
        value;
};

class BinaryPlist {
public:
    // The result refers to the given data and does not copy it. Nothing but the offset table is
    // read here, so a damaged object shows up later, when object() is asked for it.
    static std::optional<BinaryPlist> parse(const platform::Data& data)
    {
        constexpr std::size_t trailerSize = 32;
        if (data.size() < 8 + trailerSize || std::memcmp(data.data(), "bplist00", 8) != 0)
            return std::nullopt;
        BinaryPlist plist(data);
        // The trailer is the last 32 bytes. Byte 6 gives the width of an offset, byte 7 the width
        // of an object reference, and three 8-byte numbers from byte 8 on give the object count,
        // the top object and the start of the offset table.
        const std::size_t trailer = data.size() - trailerSize;
        plist.m_offsetSize = data[trailer + 6];
        plist.m_referenceSize = data[trailer + 7];
        const auto count = plist.number(trailer + 8, 8);
        const auto top = plist.number(trailer + 16, 8);
        const auto table = plist.number(trailer + 24, 8);
        if (!count || !top || !table || plist.m_offsetSize == 0 || plist.m_offsetSize > 8
            || plist.m_referenceSize == 0 || plist.m_referenceSize > 8 || *count > data.size()
            || *table + *count * plist.m_offsetSize > trailer)
            return std::nullopt;
        for (std::uint64_t index = 0; index < *count; ++index) {
            const auto offset = plist.number(*table + index * plist.m_offsetSize, plist.m_offsetSize);
            // Objects lie before the offset table, so an offset at or past its start is refused.
            if (!offset || *offset >= *table)
                return std::nullopt;
            plist.m_offsets.push_back(*offset);
        }
        // The top index is not compared with the count here; object() returns nullopt if it is out
        // of range.
        plist.m_top = *top;
        return plist;
    }

    std::uint64_t top() const { return m_top; }

    // Decodes one object without following its references. The high nibble of the marker byte
    // selects the kind and the low nibble holds a size, a count or a constant. Nothing is cached,
    // so each call decodes again and returns a copy.
    std::optional<PlistObject> object(std::uint64_t index) const
    {
        if (index >= m_offsets.size())
            return std::nullopt;
        std::size_t at = m_offsets[index];
        const std::uint8_t marker = m_data[at++];
        const std::uint8_t kind = marker >> 4;
        const std::uint8_t low = marker & 0x0F;
        PlistObject result;
        switch (kind) {
        case 0x0:
            // Marker 0x08 is false and 0x09 is true. Other low nibbles leave the value empty but
            // still yield an object.
            if (low == 0x8 || low == 0x9)
                result.value = low == 0x9;
            return result;
        case 0x1: {
            // The low nibble is the power of two of the byte count: 0x10 is followed by one byte,
            // 0x13 by eight. Widths over eight fail in number(). Shorter values are zero-extended,
            // so 0x10 0xFF reads as 255, and only an eight-byte value can turn negative in the
            // cast.
            const auto value = number(at, std::size_t {1} << low);
            if (!value)
                return std::nullopt;
            result.value = static_cast<std::int64_t>(*value);
            return result;
        }
        case 0x2: {
            const std::size_t size = std::size_t {1} << low;
            const auto bits = number(at, size);
            // Reals are accepted with four or eight bytes; narrower widths that number() can read
            // are refused here.
            if (!bits || (size != 4 && size != 8))
                return std::nullopt;
            if (size == 4) {
                float value;
                // The bits were gathered into a 64-bit integer, so they are narrowed first and
                // then copied as a 32-bit float.
                const auto narrow = static_cast<std::uint32_t>(*bits);
                std::memcpy(&value, &narrow, 4);
                result.value = static_cast<double>(value);
            } else {
                double value;
                std::memcpy(&value, &*bits, 8);
                result.value = value;
            }
            return result;
        }
        case 0x4:
        case 0x5:
        case 0x6: {
            // For a long string count() also moves the position past the length, so that it points
            // at the first character afterwards.
            const auto length = count(low, at);
            const std::size_t unit = kind == 0x6 ? 2 : 1;
            // The length counts units, not bytes, and a UTF-16 unit takes two. Comparing the bare
            // length with the data size first keeps the multiplication from overflowing.
            if (!length || *length > m_data.size() || at + *length * unit > m_data.size())
                return std::nullopt;
            if (kind == 0x4) {
                result.value = platform::Data(m_data.begin() + static_cast<std::ptrdiff_t>(at),
                    m_data.begin() + static_cast<std::ptrdiff_t>(at + *length));
            } else if (kind == 0x5) {
                result.value = std::string(reinterpret_cast<const char*>(m_data.data() + at), *length);
            } else {
                std::u16string text;
                // Units are stored high byte first, so the bytes 0x00 0x41 become 0x0041, the
                // letter A.
                for (std::size_t index = 0; index < *length; ++index)
                    text.push_back(
                        static_cast<char16_t>((m_data[at + 2 * index] << 8) | m_data[at + 2 * index + 1]));
                result.value = std::move(text);
            }
            return result;
        }
        case 0x8: {
            // Here the low nibble is the byte count less one, unlike for integers: 0x80 has one
            // byte and 0x81 has two.
            const auto value = number(at, std::size_t {low} + 1);
            if (!value)
                return std::nullopt;
            result.value = PlistObject::Uid {*value};
            return result;
        }
        case 0xA:
        case 0xD: {
            const auto length = count(low, at);
            // A dictionary stores two reference lists of equal length, an array one.
            const std::size_t lists = kind == 0xD ? 2 : 1;
            if (!length || *length > m_offsets.size()
                || at + *length * lists * m_referenceSize > m_data.size())
                return std::nullopt;
            std::vector<std::uint64_t> references;
            // The optional can be dereferenced unchecked, because the test above covers the whole
            // range and parse() accepted only reference widths from 1 to 8.
            for (std::size_t index = 0; index < *length * lists; ++index)
                references.push_back(*number(at + index * m_referenceSize, m_referenceSize));
            if (kind == 0xA) {
                result.value = PlistObject::Array {std::move(references)};
            } else {
                PlistObject::Dictionary dictionary;
                // All keys come before all values. With two entries the references are k0, k1, v0,
                // v1, so entry 0 pairs references 0 and 2, and entry 1 pairs 1 and 3.
                for (std::size_t index = 0; index < *length; ++index)
                    dictionary.entries.emplace_back(references[index], references[*length + index]);
                result.value = std::move(dictionary);
            }
            return result;
        }
        default:
            return std::nullopt;
        }
    }

private:
    explicit BinaryPlist(const platform::Data& data)
        : m_data(data)
    {
    }

    // Reads an unsigned big-endian number of up to eight bytes; the bytes 0x01 0x02 give 258. A
    // larger size gives nullopt, which is how oversized integers and UIDs are turned away.
    std::optional<std::uint64_t> number(std::size_t at, std::size_t size) const
    {
        if (size > 8 || at + size > m_data.size())
            return std::nullopt;
        std::uint64_t value = 0;
        for (std::size_t index = 0; index < size; ++index)
            value = (value << 8) | m_data[at + index];
        return value;
    }

    // The element count of a string, data, array or dictionary: the marker's low nibble, or for
    // 0xF an integer object that follows.
    std::optional<std::size_t> count(std::uint8_t low, std::size_t& at) const
    {
        if (low != 0x0F)
            return low;
        if (at >= m_data.size() || (m_data[at] >> 4) != 0x1)
            return std::nullopt;
        // For example, 0x5F 0x10 0x14 starts a string of 20 bytes: the low nibble 0xF sends the
        // reader to 0x10, a one-byte integer, whose value is 0x14. The position then moves on by
        // two, to the first character.
        const std::size_t size = std::size_t {1} << (m_data[at] & 0x0F);
        const auto value = number(at + 1, size);
        at += 1 + size;
        if (!value)
            return std::nullopt;
        return static_cast<std::size_t>(*value);
    }

    // Not owned; the data passed to parse() has to stay alive as long as this object.
    const platform::Data& m_data;
    // Byte position of each object, indexed by the references that arrays and dictionaries hold.
    std::vector<std::uint64_t> m_offsets;
    std::uint64_t m_top = 0;
    std::uint8_t m_offsetSize = 0;
    std::uint8_t m_referenceSize = 0;
};

// The object graph of a keyed archive: "$objects" holds every object, and archived objects refer
// to each other by UID indices into it.
class KeyedArchive {
public:
    // Goes from the top dictionary to its "$objects" array and its "$top" dictionary, whose "root"
    // entry must be a UID. If one of these is absent or of another type, there is no archive to
    // read.
    static std::optional<KeyedArchive> open(const BinaryPlist& plist)
    {
        KeyedArchive archive(plist);
        const auto top = archive.dictionary(plist.top());
        if (!top)
            return std::nullopt;
        const auto objects = archive.entry(*top, "$objects");
        const auto root = archive.entry(*top, "$top");
        if (!objects || !root)
            return std::nullopt;
        const auto list = plist.object(*objects);
        const auto* array = list ? std::get_if<PlistObject::Array>(&list->value) : nullptr;
        const auto rootEntries = archive.dictionary(*root);
        if (!array || !rootEntries)
            return std::nullopt;
        // Two numberings meet here: a UID indexes this list, and the list's elements index the
        // plist's objects. Public methods take the first kind, while dictionary(), entry() and
        // uid() take the second.
        archive.m_objects = array->items;
        const auto rootReference = archive.entry(*rootEntries, "root");
        if (!rootReference)
            return std::nullopt;
        const auto rootUid = archive.uid(*rootReference);
        if (!rootUid)
            return std::nullopt;
        archive.m_root = *rootUid;
        return archive;
    }

    std::uint64_t root() const { return m_root; }

    // The plist object an archived object index stands for.
    std::optional<PlistObject> archived(std::uint64_t index) const
    {
        if (index >= m_objects.size())
            return std::nullopt;
        return m_plist.object(m_objects[index]);
    }

    // The archived object a key of an archived dictionary refers to.
    std::optional<std::uint64_t> member(std::uint64_t index, std::string_view key) const
    {
        const auto object = archived(index);
        const auto* entries = object ? std::get_if<PlistObject::Dictionary>(&object->value) : nullptr;
        if (!entries)
            return std::nullopt;
        const auto reference = entry(*entries, key);
        if (!reference)
            return std::nullopt;
        return uid(*reference);
    }

    // The plist value stored directly under a key of an archived dictionary (numbers, for example).
    std::optional<PlistObject> value(std::uint64_t index, std::string_view key) const
    {
        const auto object = archived(index);
        const auto* entries = object ? std::get_if<PlistObject::Dictionary>(&object->value) : nullptr;
        if (!entries)
            return std::nullopt;
        const auto reference = entry(*entries, key);
        if (!reference)
            return std::nullopt;
        // A direct value is returned as it is, and a UID is followed once through the object list.
        // The same call therefore serves both ways of storing a value.
        auto found = m_plist.object(*reference);
        if (found && std::holds_alternative<PlistObject::Uid>(found->value))
            return archived(std::get<PlistObject::Uid>(found->value).value);
        return found;
    }

    std::optional<std::string> className(std::uint64_t index) const
    {
        // The object's "$class" refers to a class description, which holds the name under
        // "$classname". A name not stored as a one-byte string counts as missing.
        const auto type = member(index, "$class");
        if (!type)
            return std::nullopt;
        const auto name = value(*type, "$classname");
        const auto* text = name ? std::get_if<std::string>(&name->value) : nullptr;
        return text ? std::optional(*text) : std::nullopt;
    }

    // The elements of an archived array or the key and value pairs of an archived dictionary.
    std::vector<std::uint64_t> list(std::uint64_t index, std::string_view key) const
    {
        const auto items = value(index, key);
        const auto* array = items ? std::get_if<PlistObject::Array>(&items->value) : nullptr;
        std::vector<std::uint64_t> result;
        if (!array)
            return result;
        // Elements that are not UIDs are skipped, so the result can be shorter than the stored
        // array. A missing key and an empty array both give an empty list.
        for (const auto reference : array->items) {
            if (const auto element = uid(reference))
                result.push_back(*element);
        }
        return result;
    }

    std::optional<std::u16string> text(std::uint64_t index) const
    {
        // A string can be archived bare or wrapped in an object that keeps it under "NS.string".
        // Either way it ends up as UTF-16, the unit in which the run lengths are applied.
        auto object = archived(index);
        if (object && std::holds_alternative<PlistObject::Dictionary>(object->value))
            object = value(index, "NS.string");
        if (!object)
            return std::nullopt;
        if (const auto* ascii = std::get_if<std::string>(&object->value))
            return platform::toUTF16(*ascii);
        if (const auto* wide = std::get_if<std::u16string>(&object->value))
            return *wide;
        return std::nullopt;
    }

    std::optional<platform::Data> data(std::uint64_t index) const
    {
        auto object = archived(index);
        // As with text, the bytes may be bare or wrapped, here under "NS.bytes".
        if (object && std::holds_alternative<PlistObject::Dictionary>(object->value))
            object = value(index, "NS.bytes");
        const auto* bytes = object ? std::get_if<platform::Data>(&object->value) : nullptr;
        return bytes ? std::optional(*bytes) : std::nullopt;
    }

    std::optional<double> number(std::uint64_t index) const
    {
        const auto object = archived(index);
        if (!object)
            return std::nullopt;
        return numberIn(*object);
    }

    // Static and separate from number(), so that a value already fetched with value(), such as the
    // font size, can be converted too.
    static std::optional<double> numberIn(const PlistObject& object)
    {
        if (const auto* integer = std::get_if<std::int64_t>(&object.value))
            return static_cast<double>(*integer);
        if (const auto* real = std::get_if<double>(&object.value))
            return *real;
        if (const auto* flag = std::get_if<bool>(&object.value))
            return *flag ? 1 : 0;
        return std::nullopt;
    }

private:
    explicit KeyedArchive(const BinaryPlist& plist)
        : m_plist(plist)
    {
    }

    std::optional<PlistObject::Dictionary> dictionary(std::uint64_t plistIndex) const
    {
        const auto object = m_plist.object(plistIndex);
        const auto* entries = object ? std::get_if<PlistObject::Dictionary>(&object->value) : nullptr;
        return entries ? std::optional(*entries) : std::nullopt;
    }

    std::optional<std::uint64_t> entry(const PlistObject::Dictionary& entries, std::string_view key) const
    {
        // Linear search in file order, so the first of several equal keys wins. Only one-byte
        // string keys can match.
        for (const auto& [keyReference, valueReference] : entries.entries) {
            const auto name = m_plist.object(keyReference);
            const auto* text = name ? std::get_if<std::string>(&name->value) : nullptr;
            if (text && *text == key)
                return valueReference;
        }
        return std::nullopt;
    }

    std::optional<std::uint64_t> uid(std::uint64_t plistIndex) const
    {
        const auto object = m_plist.object(plistIndex);
        const auto* id = object ? std::get_if<PlistObject::Uid>(&object->value) : nullptr;
        return id ? std::optional(id->value) : std::nullopt;
    }

    const BinaryPlist& m_plist;
    std::vector<std::uint64_t> m_objects;
    std::uint64_t m_root = 0;
};

// Builds the attributes from one archived dictionary, whose keys and values are two parallel
// lists. Unknown keys and values of an unexpected type are passed over, so the text survives with
// fewer attributes.
KQText::TextAttributes attributesOf(
    const KeyedArchive& archive, std::uint64_t dictionary, const platform::FontDatabase& fonts)
{
    using KQText::TextAttributeKey;
    KQText::TextAttributes attributes;
    const std::vector<std::uint64_t> keys = archive.list(dictionary, "NS.keys");
    const std::vector<std::uint64_t> values = archive.list(dictionary, "NS.objects");
    // Stops at the end of the shorter list, so a key without a value is ignored.
    for (std::size_t index = 0; index < keys.size() && index < values.size(); ++index) {
        const auto key = archive.text(keys[index]);
        if (!key)
            continue;
        const std::uint64_t value = values[index];
        if (*key == u"NSFont") {
            // The name is a reference to an archived string, while the size is a number that may
            // be stored directly. The font is set only if both can be read.
            const auto name = archive.member(value, "NSName");
            const auto size = archive.value(value, "NSSize");
            const auto fontName = name ? archive.text(*name) : std::nullopt;
            const auto pointSize = size ? KeyedArchive::numberIn(*size) : std::nullopt;
            if (fontName && pointSize)
                attributes.set(
                    TextAttributeKey::font, fonts.fontOrFallback(platform::toUTF8(*fontName), *pointSize));
        } else if (*key == u"NSKern") {
            if (const auto number = archive.number(value))
                attributes.set(TextAttributeKey::kern, *number);
        } else if (*key == u"NSTracking") {
            if (const auto number = archive.number(value))
                attributes.set(TextAttributeKey::tracking, *number);
        } else if (*key == u"NSLigature") {
            // Numbers arrive as double, and the cast drops a fraction: 1.9 would become 1.
            if (const auto number = archive.number(value))
                attributes.set(TextAttributeKey::ligature, static_cast<std::int64_t>(*number));
        } else if (*key == u"NSUnderline") {
            if (const auto number = archive.number(value))
                attributes.set(TextAttributeKey::underlineStyle, static_cast<std::int64_t>(*number));
        } else if (*key == u"NSStrikethrough") {
            if (const auto number = archive.number(value))
                attributes.set(TextAttributeKey::strikethroughStyle, static_cast<std::int64_t>(*number));
        }
    }
    return attributes;
}

// Base-128 numbers, seven bits a byte, least significant first.
std::optional<std::vector<std::uint64_t>> varints(const platform::Data& bytes)
{
    std::vector<std::uint64_t> numbers;
    std::uint64_t value = 0;
    int shift = 0;
    for (const std::uint8_t byte : bytes) {
        // Nine bytes, with shifts 0 to 56, fill 63 bits. A tenth byte would come with shift 63 and
        // is refused.
        if (shift > 56)
            return std::nullopt;
        // The bytes 0x96 0x01 give 22 from the first byte and 1 shifted by 7, which is 128, from
        // the second: 150 in all.
        value |= static_cast<std::uint64_t>(byte & 0x7F) << shift;
        if (byte & 0x80) {
            shift += 7;
            continue;
        }
        numbers.push_back(value);
        value = 0;
        shift = 0;
    }
    // A shift left over means the last byte announced another one, so the data ends inside a
    // number.
    if (shift != 0)
        return std::nullopt;
    return numbers;
}

} // namespace

std::optional<KQText::AttributedText> unarchivedAttributedText(
    const platform::Data& archiveData, const platform::FontDatabase& fonts)
{
    // Plist and archive stay in locals of this function because each refers to what it was made
    // from.
    const auto plist = BinaryPlist::parse(archiveData);
    if (!plist)
        return std::nullopt;
    const auto archive = KeyedArchive::open(*plist);
    if (!archive)
        return std::nullopt;
    const std::uint64_t root = archive->root();
    const auto className = archive->className(root);
    // Compared by exact name, so an archive whose root is of another class is not read.
    if (!className || (*className != "NSAttributedString" && *className != "NSMutableAttributedString"))
        return std::nullopt;
    const auto stringObject = archive->member(root, "NSString");
    const auto string = stringObject ? archive->text(*stringObject) : std::nullopt;
    if (!string)
        return std::nullopt;
    const auto attributesObject = archive->member(root, "NSAttributes");
    // Without attributes the string alone is a complete result, not a failure.
    if (!attributesObject)
        return KQText::AttributedText(*string);

    const auto infoObject = archive->member(root, "NSAttributeInfo");
    // Without run information, "NSAttributes" is itself the dictionary for the whole string.
    // Otherwise it is an array of dictionaries.
    if (!infoObject)
        return KQText::AttributedText(*string, attributesOf(*archive, *attributesObject, fonts));
    // Several runs: an array of attribute dictionaries and, per run, its length and the index of
    // its dictionary.
    const std::vector<std::uint64_t> dictionaries = archive->list(*attributesObject, "NS.objects");
    const auto info = archive->data(*infoObject);
    const auto numbers = info ? varints(*info) : std::nullopt;
    // The numbers come in pairs, so an odd count means damaged run data and the whole text is
    // refused.
    if (!numbers || numbers->size() % 2 != 0)
        return std::nullopt;
    KQText::AttributedText text(*string);
    std::size_t position = 0;
    // Runs beyond the end of the string are not looked at. If the runs end early, the remaining
    // text gets no attributes here.
    for (std::size_t index = 0; index + 1 < numbers->size() && position < string->size(); index += 2) {
        const std::uint64_t length = (*numbers)[index];
        const std::uint64_t dictionary = (*numbers)[index + 1];
        // An index without a dictionary fails the whole text, unlike an unreadable attribute
        // inside a dictionary.
        if (dictionary >= dictionaries.size())
            return std::nullopt;
        // A run that is too long is cut at the end of the string. With 5 units and the runs 3 and
        // 4, the first covers 0 to 3 and the second 3 to 5 instead of 3 to 7. Lengths have at most
        // 63 bits, so the sum does not wrap.
        const std::size_t end = std::min<std::uint64_t>(string->size(), position + length);
        text.setAttributes(
            {position, end - position}, attributesOf(*archive, dictionaries[dictionary], fonts));
        position = end;
    }
    return text;
}

} // namespace OrvaneAppKit
