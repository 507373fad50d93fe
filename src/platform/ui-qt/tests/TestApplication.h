#pragma once

// The one QApplication of a widget test program, made on first use (offscreen when no platform
// is chosen) and kept until the process ends.

class QApplication;

namespace platform::testing {

QApplication& testApplication();

} // namespace platform::testing
