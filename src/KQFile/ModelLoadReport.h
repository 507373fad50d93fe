#pragma once

// The non-fatal outcome of reading a document: objects whose decoding failed (they stay, with the
// values they had when decoding stopped), model types the controller has no collection for (their
// objects were skipped, names sorted), the coding diagnostics reported while decoding, and the
// attachment file names that were refused because they could reach outside the attachment folder
// (their attachments were read without data; each name once, in the order met).

#include "KQFile/ModelID.h"

#include <string>
#include <vector>

namespace KQFile {

struct ModelLoadReport {
    struct ObjectFailure {
        ModelID id;
        std::string message;
        friend bool operator==(const ObjectFailure&, const ObjectFailure&) = default;
    };

    std::vector<ObjectFailure> objectFailures;
    std::vector<std::string> unknownTypes;
    std::vector<std::string> attributeFailures;
    std::vector<std::string> refusedAttachmentNames;

    bool isEmpty() const
    {
        return objectFailures.empty() && unknownTypes.empty() && attributeFailures.empty()
            && refusedAttachmentNames.empty();
    }

    friend bool operator==(const ModelLoadReport&, const ModelLoadReport&) = default;
};

} // namespace KQFile
