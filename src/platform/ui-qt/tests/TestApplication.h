#pragma once

// The one QApplication of a widget test program, made on first use (offscreen when no platform
// is chosen) and kept until the process ends.

class QApplication;

namespace platform::testing {

QApplication& testApplication();

// A first base class or member that makes sure the application exists before any widget member.
struct WithTestApplication {
    WithTestApplication() { testApplication(); }
};

} // namespace platform::testing
