// The update list reader: whatever a server (or someone in between) sends back.
#include "update/UpdateList.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto list = readUpdateList(QByteArray(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (list) {
        isUsable(*list);
        totSizeOf(list->tailleTotale);
        isAcceptableLink(list->link);
        proposedFileName(list->link);
        updateCheckOutcome(list, QStringLiteral("0.1.0"));
    }
    return 0;
}
