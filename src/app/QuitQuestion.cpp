/*
 * Builds the quit question's texts: with exactly one source the message names it, otherwise it
 * gives the count in the user's locale, and the other three texts are fixed.
 */
#include "app/QuitQuestion.h"

#include "platform/Strings.h"

#include <QLocale>

namespace QuitQuestion {

Words question(const QStringList& sourceNames) {
    Words words;
    words.message = sourceNames.size() == 1
                        ? Strings::text("QuitQuestion1").arg(sourceNames.first())
                        : Strings::text("QuitQuestion2").arg(QLocale().toString(sourceNames.size()));
    words.informative = Strings::text("QuitQuestion3");
    words.quitButton = Strings::text("QuitQuestion4");
    words.cancelButton = Strings::text("QuitQuestion5");
    return words;
}

} // namespace QuitQuestion
