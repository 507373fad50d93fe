/*
 * Packs a grid icon into the JSON and plain text of a drag, and unpacks that JSON into an icon
 * again, refusing data that does not parse or names no icon.
 */
#include "OrvaneAppKitWidgets/Library/SymbolDragPayload.h"

#include "OrvaneAppKit/SymbolLibrary/SymbolLibraryDragPayload.h"

#include <QMimeData>
#include <QString>
#include <string_view>

namespace OrvaneAppKitWidgets {

using KQIconSourceContract::IconSummary;

QByteArray SymbolDragPayload::encode(const IconSummary& entry)
{
    return QByteArray::fromStdString(SymbolLibraryDragPayload {entry.id.rawValue, entry.title}.json());
}

std::optional<IconSummary> SymbolDragPayload::decode(const QByteArray& data)
{
    const auto payload = SymbolLibraryDragPayload::fromJSON(std::string_view(data.constData(), data.size()));
    if (!payload || payload->iconID.empty())
        return std::nullopt;
    // The payload holds just identifier and title, so an icon with a usage warning comes back
    // without it.
    return IconSummary {{payload->iconID}, payload->title, std::nullopt};
}

QMimeData* SymbolDragPayload::mimeData(const IconSummary& entry)
{
    auto* data = new QMimeData;
    data->setData(mimeType, encode(entry));
    data->setText(QString::fromStdString(entry.id.rawValue));
    return data;
}

} // namespace OrvaneAppKitWidgets
