// Items that can say whether the model object behind them is in the document yet: a text still
// being typed for the first time has a model that no collection holds, so no sync binding redraws
// it after a model-first edit and the edit must mark it modified itself.
#pragma once

namespace OrvaneAppKit {

class CommittedModelReporting {
public:
    virtual ~CommittedModelReporting() = default;
    // False when the model is gone or belongs to no collection.
    virtual bool hasCommittedModel() const = 0;
};

} // namespace OrvaneAppKit
