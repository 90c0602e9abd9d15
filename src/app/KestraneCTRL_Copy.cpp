// The end of a self-contained copy: the copy becomes the source, or the form goes back to no source.
#include "app/KestraneCTRL.h"

void KestraneCTRL::autonomeEnd(const UserInfo& userInfo) {
    const QString copy = userInfo.value(QStringLiteral("path"));
    if (!copy.isEmpty()) {
        fileAnalysis(copy);
        return;
    }
    reinitAll();
}

void KestraneCTRL::startSelfContainedCopy(const QString& source, const QString& destination) {
    qWarning("Kestrane: self-contained copy of %s to %s is not available in this build", qPrintable(source),
             qPrintable(destination));
}
