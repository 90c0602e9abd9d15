#pragma once

#include <QString>
#include <QStringList>

// Quitting while conversions run asks first: quitting stops them, and an unfinished conversion keeps nothing.
namespace QuitQuestion {

struct Words {
    QString message;
    QString informative;
    QString quitButton;   // the default answer
    QString cancelButton; // nothing stops, nothing quits
};

// The question for the jobs converting the movies `sourceNames` (at least one): one is named, more are
// counted.
Words question(const QStringList& sourceNames);

} // namespace QuitQuestion
