// What an icon dragged out of the symbol browser's grid carries: {"iconID": …, "title": …} as JSON,
// under the Qt name of the library's private pasteboard type, which a document's canvas accepts,
// and the icon's name as plain text for anything else it is dropped on.
#pragma once

#include "icon-source-contract/IconPage.h"

#include "OrvaneAppKitWidgets/Namespace.h"

#include <QByteArray>
#include <optional>

class QMimeData;

namespace OrvaneAppKitWidgets {

class SymbolDragPayload final {
public:
    static constexpr const char* mimeType = "application/x-com.orvane.symbol-library-icon";

    // The JSON of an icon's payload, and the icon it names; none when it is not one.
    static QByteArray encode(const KQIconSourceContract::IconSummary& entry);
    static std::optional<KQIconSourceContract::IconSummary> decode(const QByteArray& data);
    // The whole of what a drag of the icon carries, the caller's to own.
    static QMimeData* mimeData(const KQIconSourceContract::IconSummary& entry);
};

} // namespace OrvaneAppKitWidgets
