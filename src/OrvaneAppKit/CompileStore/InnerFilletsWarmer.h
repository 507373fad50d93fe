// Solves inner fillets ahead of drawing, in the background at low priority, after every refresh of
// the compiled-symbol store: for each shape item whose stroke asks for a minimum inner radius, the
// inputs at every master weight that shares the displayed weight's geometry. A new pass cancels
// the one before; results that arrive late are still kept under their own keys. Main thread.
#pragma once

#include "OrvaneAppKit/CompileStore/InnerFilletsWarmSource.h"
#include "platform/foundation/CancellationToken.h"

#include <cstddef>
#include <memory>

namespace OrvaneCore {
class OrvaneModelController;
}

namespace OrvaneAppKit {

class InnerFilletsWarmer : public std::enable_shared_from_this<InnerFilletsWarmer> {
public:
    void warm(const InnerFilletsWarmSource& source, const OrvaneCore::OrvaneModelController& controller);
    void cancel();

    bool isWarming() const { return static_cast<bool>(m_task); }
    std::size_t lastJobCount() const { return m_lastJobCount; }

private:
    std::shared_ptr<platform::CancellationSource> m_task;
    std::size_t m_lastJobCount = 0;
};

} // namespace OrvaneAppKit
