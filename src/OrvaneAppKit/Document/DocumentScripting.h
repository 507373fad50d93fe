#pragma once

// What the scripting layer keeps for one document (its registry of scripting objects). The
// scripting layer sits above the document, so the document holds it only through this base: it
// is made on a script's first use and told first when the document goes.

namespace OrvaneAppKit {

class DocumentScripting {
public:
    virtual ~DocumentScripting() = default;
    virtual void documentDidClose() = 0;
};

} // namespace OrvaneAppKit
