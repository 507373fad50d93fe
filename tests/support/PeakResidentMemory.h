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
    // How far that peak rose above the resident size at construction, in KiB: what the measured
    // operation cost, whatever earlier tests of the same process left resident.
    long growthKiB() const { return peakKiB() - m_startKiB; }

private:
    long m_startKiB = 0;
};

} // namespace OrvaneTestSupport
