/*
 * Converts both ways between pasteboard items and QMimeData, with a length-prefixed binary format
 * for lists of several items. encodeAllItems and decodeAllItems mirror each other field by field,
 * so a change to the layout has to be made in both. Writing fills the ordinary formats first and
 * adds the packed list only when needed. Reading tries the packed list first and falls back to the
 * ordinary formats, then to a decoded image.
 */
#include "platform/ui-qt/QtMimeData.h"

#include "platform/ui/PasteboardType.h"

#include <QBuffer>
#include <QImage>
#include <QMimeData>
#include <optional>

namespace platform {

namespace {

QByteArray bytesOf(const Data& data)
{
    return QByteArray(reinterpret_cast<const char*>(data.data()), static_cast<qsizetype>(data.size()));
}

Data dataOf(const QByteArray& bytes)
{
    return Data(bytes.begin(), bytes.end());
}

// Writes four bytes, lowest first, whatever the machine's byte order: 300 (0x12C) becomes 2C 01 00
// 00. ChunkReader::length() reads the same order.
void putLength(QByteArray& out, std::size_t length)
{
    const auto value = static_cast<std::uint32_t>(length);
    for (int shift = 0; shift < 32; shift += 8)
        out.append(static_cast<char>((value >> shift) & 0xFF));
}

void putChunk(QByteArray& out, const char* bytes, std::size_t length)
{
    putLength(out, length);
    out.append(bytes, static_cast<qsizetype>(length));
}

// Reads the private all-items format; nothing when it is malformed in any way.
class ChunkReader {
public:
    explicit ChunkReader(const QByteArray& bytes)
        : m_bytes(bytes)
    {
    }

    // Moves on only when four bytes remain, so a failed read leaves the offset where it was.
    std::optional<std::uint32_t> length()
    {
        if (m_bytes.size() - m_offset < 4)
            return std::nullopt;
        std::uint32_t value = 0;
        // The cast to unsigned char keeps a byte of 0x80 or more from being sign-extended into the
        // higher bits.
        for (int i = 0; i < 4; ++i)
            value |= static_cast<std::uint32_t>(static_cast<unsigned char>(m_bytes[m_offset + i])) << (8 * i);
        m_offset += 4;
        return value;
    }
    std::optional<QByteArray> chunk()
    {
        const auto size = length();
        // Compares the size with what is left instead of adding it to the offset, so a huge
        // claimed size cannot push the sum past its range.
        if (!size || static_cast<qsizetype>(*size) > m_bytes.size() - m_offset)
            return std::nullopt;
        QByteArray result = m_bytes.mid(m_offset, static_cast<qsizetype>(*size));
        m_offset += static_cast<qsizetype>(*size);
        return result;
    }
    bool atEnd() const { return m_offset == m_bytes.size(); }

private:
    // A reference, not a copy: the byte array must outlive the reader.
    const QByteArray& m_bytes;
    qsizetype m_offset = 0;
};

std::optional<std::vector<PasteboardItem>> decodeAllItems(const QByteArray& bytes)
{
    ChunkReader reader(bytes);
    const auto count = reader.length();
    if (!count)
        return std::nullopt;
    std::vector<PasteboardItem> items;
    for (std::uint32_t i = 0; i < *count; ++i) {
        const auto representations = reader.length();
        if (!representations)
            return std::nullopt;
        PasteboardItem item;
        for (std::uint32_t j = 0; j < *representations; ++j) {
            auto type = reader.chunk();
            auto data = reader.chunk();
            // Checked after both reads; a failed chunk may leave the offset past its length, but
            // the whole decode is given up here.
            if (!type || !data)
                return std::nullopt;
            item.setData(type->toStdString(), dataOf(*data));
        }
        items.push_back(std::move(item));
    }
    // Bytes left over after the counted items make the whole list malformed.
    if (!reader.atEnd())
        return std::nullopt;
    return items;
}

// Layout: item count, then for each item its representation count and a type chunk and data chunk
// per representation. One item holding a 1-byte type with 2 bytes of data takes 4 + 4 + 5 + 6 = 19
// bytes.
QByteArray encodeAllItems(const std::vector<PasteboardItem>& items)
{
    QByteArray out;
    putLength(out, items.size());
    for (const auto& item : items) {
        putLength(out, item.representations.size());
        for (const auto& [type, data] : item.representations) {
            putChunk(out, type.data(), type.size());
            putChunk(out, reinterpret_cast<const char*>(data.data()), data.size());
        }
    }
    return out;
}

} // namespace

std::unique_ptr<QMimeData> mimeDataFromItems(const std::vector<PasteboardItem>& items)
{
    auto mimeData = std::make_unique<QMimeData>();
    if (items.empty())
        return mimeData;
    for (const auto& [type, data] : items.front().representations) {
        if (type == PasteboardType::utf8PlainText)
            mimeData->setText(QString::fromUtf8(bytesOf(data)));
        mimeData->setData(QString::fromStdString(PasteboardType::mimeType(type)), bytesOf(data));
    }
    if (items.size() > 1)
        mimeData->setData(pasteboardItemsMimeType, encodeAllItems(items));
    return mimeData;
}

std::vector<PasteboardItem> itemsFromMimeData(const QMimeData& mimeData)
{
    if (mimeData.hasFormat(pasteboardItemsMimeType)) {
        // A count of zero decodes to an empty list and is returned as such; only a malformed list
        // goes on to the formats below.
        if (auto items = decodeAllItems(mimeData.data(pasteboardItemsMimeType)))
            return *items;
    }
    PasteboardItem item;
    for (const QString& format : mimeData.formats()) {
        // X11 selection targets such as TARGETS and TIMESTAMP are not content.
        if (!format.contains('/') || format == pasteboardItemsMimeType || format == "application/x-qt-image")
            continue;
        item.setData(PasteboardType::fromMimeType(format.toStdString()), dataOf(mimeData.data(format)));
    }
    // Encodes the image only when no PNG was taken above, so PNG bytes that were offered are kept
    // as they came.
    if (!item.data(PasteboardType::png) && mimeData.hasImage()) {
        const QImage image = qvariant_cast<QImage>(mimeData.imageData());
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.isNull() && image.save(&buffer, "PNG"))
            item.setData(std::string(PasteboardType::png), dataOf(png));
    }
    if (item.representations.empty())
        return {};
    return {std::move(item)};
}

} // namespace platform
