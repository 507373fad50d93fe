// The Qt cursor each canvas cursor shows: system cursors, cursors loaded from the images in the
// kit's "Cursors" folder (rotation, move and resize; the arrow when an image is missing) and three
// tool cursors drawn in code. Made once per name and kept for the process. Main thread only.
#pragma once

#include "KQCanvasCore/Layout/CursorType.h"

#include <QCursor>
#include <QString>
#include <string>

namespace KQCanvasAppKit {

QCursor qtCursor(const KQCanvasCore::CursorType& cursor);

// The name under which a cursor is cached ("rotateTopLeft", "toolPen", "arrow", …).
std::string cursorName(const KQCanvasCore::CursorType& cursor);

// Where the cursor images are read from: the folder holding "Cursors/<name>.png"; the kit's own
// resources (":/KQCanvasAppKit") by default. Changing it empties the cache.
void setCursorResourceDirectory(const QString& directory);

} // namespace KQCanvasAppKit
