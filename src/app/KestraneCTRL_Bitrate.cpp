// The video bitrate that fills the target file size.
#include "app/KestraneCTRL.h"
#include "platform/Defaults.h"
#include "rules/DurationText.h"
#include "rules/VideoBitrate.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

void KestraneCTRL::updateVideoBitrate(QObject* sender) {
    updateCompatibilty(sender);
    const Defaults& defaults = Defaults::shared();
    // The bitrate is derived only in size mode: `byTaille` on and `byQuality` off. Otherwise the
    // field is left as the user set it.
    if (!defaults.boolValue(QStringLiteral("byTaille")) || defaults.boolValue(QStringLiteral("byQuality")))
        return;
    const int megabytes = sizeField->text().toInt();
    const int seconds = retourEnSeconde(dureeField->text());
    // The audio bitrate is the number the audio choice's text starts with. It is 0 when audio is
    // off, so the whole size goes to video.
    const int audio =
        defaults.boolValue(QStringLiteral("withAudio")) ? leadingInteger(abitrate->currentText()) : 0;
    bitrateVideoField->setText(QString::number(videoBitrateForSize(megabytes, seconds, audio)));
}
