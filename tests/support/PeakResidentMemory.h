// The peak resident memory of this process since the last reset, so that a test can bound what
// one operation costs however much earlier tests used.
#pragma once

namespace OrvaneTestSupport {

class PeakResidentMemory {
public:
    // Starts measuring now: the kernel forgets the earlier peak.
    PeakResidentMemory();
    // The highest resident size reached since construction, in KiB.
    long peakKiB() const;
};

} // namespace OrvaneTestSupport
