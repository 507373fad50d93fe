// An object whose state inspector controls read and write through string keys, and which tells
// its observers exactly which keys to re-read after each change. A binder ties a control to one
// key: it writes through `setValue` and re-reads whenever its key is among the notified ones, so a
// write the source refused or clamped snaps the control back.
#pragma once

#include "OrvaneAppKit/Inspection/InspectorFamilySet.h"
#include "OrvaneAppKit/Inspection/InspectorValue.h"
#include "platform/foundation/Cancellable.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace OrvaneAppKit {

class InspectorKeySource {
public:
    struct Change {
        // Every key whose control must re-read, in the order they were refreshed: the changed keys
        // and the forced ones.
        std::vector<std::string> notifiedKeys;
        // The keys whose value changed (forced keys whose value stayed are not among them).
        std::unordered_set<std::string> changedKeys;
        // The families the refresh read again, so a control can pass over a refresh that did not
        // read its own; every family when the source does not say.
        InspectorFamilySet families = InspectorFamilySet::every();
    };
    using Observer = std::function<void(const Change&)>;

    InspectorKeySource();
    virtual ~InspectorKeySource();
    InspectorKeySource(const InspectorKeySource&) = delete;
    InspectorKeySource& operator=(const InspectorKeySource&) = delete;

    virtual InspectorValue value(const std::string& key) = 0;
    // Whether the key is one the source answers at all; a control may bind only those.
    virtual bool serves(const std::string& key) const
    {
        (void)key;
        return true;
    }
    virtual void setValue(const std::string& key, const InspectorValue& value) = 0;

    // Told after every refresh that notified some key; observers stay while their token lives.
    [[nodiscard]] platform::Cancellable observe(Observer observer);

protected:
    void notifyObservers(const Change& change) const;

private:
    struct Observers;
    std::shared_ptr<Observers> m_observers;
};

} // namespace OrvaneAppKit
