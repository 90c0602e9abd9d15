// The output pop-ups follow the format table: the codecs the container holds, the passes each codec runs,
// and the three rate choices (target size, bitrate, constant quality) presented from the user defaults
// "byTaille" and "byQuality".
#include "app/KestraneCTRL.h"
#include "formats/FormatTable.h"
#include "formats/OutputChoice.h"
#include "platform/Defaults.h"
#include "platform/Strings.h"

#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStandardItemModel>

namespace {

// A row is greyed out through the combo's standard item model when it has one. A row index the
// model lacks is skipped. A refused row gets its reason as a tooltip; an offered row has its
// tooltip cleared.
void setItemOffered(QComboBox* popUp, int item, bool offered, const QString& whyNot) {
    if (auto* model = qobject_cast<QStandardItemModel*>(popUp->model())) {
        if (QStandardItem* row = model->item(item))
            row->setEnabled(offered);
    }
    popUp->setItemData(item, offered ? QVariant() : QVariant(whyNot), Qt::ToolTipRole);
}

} // namespace

// Items are added in table order, so a pop-up index equals a table index, and Formats is called
// with the indices as they are.
void KestraneCTRL::fillOutputChoices() {
    for (const Formats::Container& container : Formats::containers())
        typeFile->addItem(QLatin1String(container.title));
    for (const Formats::VideoCodec& video : Formats::videoCodecs())
        codecVideo->addItem(QLatin1String(video.title));
}

void KestraneCTRL::followOutputTable(QObject* sender) {
    const int container = typeFile->currentIndex();
    for (int item = 0; item < codecVideo->count(); ++item) {
        // No audio codec is given, so only the container and video codec pair is checked.
        const QString problem = Formats::pairProblem(container, item, std::nullopt);
        setItemOffered(codecVideo, item, problem.isEmpty(), problem);
    }
    // A codec the new container refuses is replaced by the container's first codec.
    if (!Formats::pairProblem(container, codecVideo->currentIndex(), std::nullopt).isEmpty())
        codecVideo->setCurrentIndex(Formats::firstVideoCodecIn(container));

    const int video = codecVideo->currentIndex();
    const bool qualityOffered = Formats::offersQuality(video);
    qualityCheck->setEnabled(qualityOffered);
    qualityCheck->setToolTip(qualityOffered ? Formats::qualityScaleText(video)
                                            : Strings::text("Formats8").arg(codecVideo->currentText()));
    const QSignalBlocker blocker(qualityField);
    // A codec without a quality scale shows no number rather than a 0 it would not take.
    qualityField->setSpecialValueText(qualityOffered ? QString() : QStringLiteral("–"));
    // A range of 0 to 0 shows the special text "–".
    if (!qualityOffered)
        qualityField->setRange(0, 0);
    if (qualityOffered) {
        const Formats::QualityScale& scale = Formats::videoCodec(video)->quality;
        // min and max allow for scales where the best value is the highest number as well as those
        // where it is the lowest.
        qualityField->setRange(std::min(scale.best, scale.smallest), std::max(scale.best, scale.smallest));
        qualityField->setToolTip(Formats::qualityScaleText(video));
        // Each encoder has its own scale: a new codec starts at its own middle ground.
        if (sender == codecVideo || sender == nullptr)
            qualityField->setValue(scale.defaultValue);
    }
    Defaults& defaults = Defaults::shared();
    // Turning byQuality off sends Defaults::changed, and the form then presents the rate buttons
    // again.
    if (!qualityOffered && defaults.boolValue(QStringLiteral("byQuality")))
        defaults.setBool(QStringLiteral("byQuality"), false);

    const bool byQuality = defaults.boolValue(QStringLiteral("byQuality"));
    // Pass item 1 is the two-pass choice, as formOutput reads it. It is offered only when the
    // codec has two passes and the rate is not constant quality.
    const bool twoPassesOffered = Formats::offersTwoPasses(video) && !byQuality;
    const QString onePassReason = byQuality ? Strings::text("Formats9") : Formats::onePassReason(video);
    setItemOffered(nbPass, 1, twoPassesOffered, onePassReason);
    nbPass->setToolTip(twoPassesOffered ? QString() : onePassReason);
    if (!twoPassesOffered)
        nbPass->setCurrentIndex(0);
}

// byQuality wins over byTaille. Example: both true gives quality, byTaille alone gives size,
// neither gives bitrate. In size mode the bitrate field stays enabled but read-only; in quality
// mode it is disabled.
void KestraneCTRL::presentRateMode() {
    const Defaults& defaults = Defaults::shared();
    const bool byQuality = defaults.boolValue(QStringLiteral("byQuality"));
    const bool bySize = !byQuality && defaults.boolValue(QStringLiteral("byTaille"));
    const QSignalBlocker sizeBlocker(sizeCheck);
    const QSignalBlocker bitrateBlocker(bitrateCheck);
    const QSignalBlocker qualityBlocker(qualityCheck);
    sizeCheck->setChecked(bySize);
    bitrateCheck->setChecked(!bySize && !byQuality);
    qualityCheck->setChecked(byQuality);
    sizeField->setEnabled(bySize);
    bitrateVideoField->setEnabled(!byQuality);
    bitrateVideoField->setReadOnly(bySize);
    qualityField->setEnabled(byQuality);
}
