// The audio codecs the chosen output allows, whether it will play in QuickTime, and no audio for a source
// that has none.
#include "app/KestraneCTRL.h"
#include "platform/Alerts.h"
#include "platform/Defaults.h"
#include "platform/DockIcon.h"
#include "platform/ResourcesDir.h"
#include "platform/Strings.h"
#include "rules/Compatibility.h"

#include <QComboBox>
#include <QMainWindow>
#include <QPixmap>
#include <QToolButton>

// When the sender is anything but the audio pop-up (the video codec, the container, or nullptr
// from applyFormOutput), the audio list is rebuilt for the current video codec and container.
// audioCodecSelectionAfterRebuild then picks an item from the old title and index. When the sender
// is acodec, the user's pick stands and only the image is refreshed.
void KestraneCTRL::updateCompatibilty(QObject* sender) {
    // Read before clear(), which loses the current item.
    const int previous = acodec->currentIndex();
    const QString previousTitle = acodec->currentText();
    if (sender != acodec) {
        const QStringList items = audioCodecItems(codecVideo->currentIndex(), typeFile->currentIndex());
        acodec->clear();
        acodec->addItems(items);
        acodec->setCurrentIndex(audioCodecSelectionAfterRebuild(items, previousTitle, previous));
    }
    showCompatibilityImage(compatibilityImageName(codecVideo->currentIndex(), typeFile->currentIndex(),
                                                  acodec->currentIndex(),
                                                  Defaults::shared().boolValue(QStringLiteral("withAudio"))));
}

// The name is kept on the button so that infoCompatibility can later find the explanation for the
// image now shown.
void KestraneCTRL::showCompatibilityImage(const QString& name) {
    qtCompatibility->setProperty("imageName", name);
    qtCompatibility->setIcon(QIcon(QPixmap::fromImage(ResourcesDir::image(name))));
}

void KestraneCTRL::infoCompatibility(QObject* sender) {
    // The keys come from the name that showCompatibilityImage stored, so the sender has to be the
    // compatibility button.
    const ExplanationKeys keys = compatibilityExplanation(sender->property("imageName").toString());
    AlertSpec explanation;
    explanation.message = Strings::text(keys.message);
    explanation.informative = Strings::text(keys.informative);
    Alerts::beginSheet(main, explanation, [](int) { DockIcon::updateDockIconWithImage(); });
}

// Runs when the sound box is turned on. The bitrate is updated at once. For a source without
// sound, the sheet's end calls reinitAudio, which turns "withAudio" off again.
void KestraneCTRL::verifyIfAudio(QObject* sender) {
    if (!hasAudio) {
        Alerts::beep();
        DockIcon::updateDockIconWithImage(QStringLiteral("alert"));
        AlertSpec noAudio;
        noAudio.message = Strings::text("KestraneCTRL22");
        noAudio.informative = Strings::text("KestraneCTRL23");
        noAudio.critical = true;
        Alerts::beginSheet(main, noAudio, [this](int) { reinitAudio(); });
    }
    updateVideoBitrate(sender);
}

void KestraneCTRL::reinitAudio() {
    // Writes hasAudio back, so a silent source ends with "withAudio" false; the Defaults::changed
    // connection in the form then unticks the box.
    Defaults::shared().setBool(QStringLiteral("withAudio"), hasAudio);
    updateVideoBitrate(nullptr);
    DockIcon::updateDockIconWithImage();
}
