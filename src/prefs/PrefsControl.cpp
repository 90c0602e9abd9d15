/*
 * Builds the preferences window from the designer form, owns it, and writes each control's value
 * to the defaults the moment the user changes it. The constructor assigns button ids and connects
 * the signals. startPrefs shows the window and loads the stored values. showQueueOutput keeps the
 * queue output choice and the folder label consistent. It is called both when the window opens and
 * after the folder panel answers.
 */
#include "prefs/PrefsControl.h"

#include "platform/Defaults.h"
#include "platform/FilePanels.h"
#include "platform/Strings.h"
#include "platform/TypedText.h"
#include "platform/WindowPlacement.h"
#include "prefs/QueuePrefs.h"
#include "rules/VideoBitrate.h"
#include "ui_PrefsWin.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>

namespace {

const QString kCodecInterm = QStringLiteral("codecInterm");
const QString kSizeMax = QStringLiteral("SizeMax");
const QString kAnimated = QStringLiteral("animated");

} // namespace

// The window has no parent and belongs to prefWin, so it lives exactly as long as this object.
PrefsControl::PrefsControl(QObject* parent)
    : QObject(parent)
    , m_ui(std::make_unique<Ui::PrefsWin>())
    , prefWin(std::make_unique<QWidget>()) {
    m_ui->setupUi(prefWin.get());
    codecInterm = m_ui->codecInterm;
    // The ids are set explicitly so that checkedId, and the value stored from it, match the column
    // numbers.
    codecInterm->setId(m_ui->codecIntermSv3, 0);
    codecInterm->setId(m_ui->codecIntermDV, 1);
    sizeMax = m_ui->sizeMax;
    checkAnim = m_ui->checkAnim;

    connect(codecInterm, &QButtonGroup::idClicked, this, &PrefsControl::setCodec);
    // onCommit fires only after the user has edited the text, so the setText in startPrefs stores
    // nothing.
    TypedText::onCommit(sizeMax, this, [this] { setMaxSize(); });
    connect(checkAnim, &QCheckBox::clicked, this, &PrefsControl::setAnimBar);

    jobsAtOnce = m_ui->jobsAtOnce;
    // The range is set before valueChanged is connected, so any clamping it causes is not written
    // back to the queue preferences.
    jobsAtOnce->setRange(QueuePrefs::kMinJobsAtOnce, QueuePrefs::kMaxJobsAtOnce);
    queueOutput = m_ui->queueOutput;
    queueOutput->setId(m_ui->queueBesideSource, 0);
    queueOutput->setId(m_ui->queueInFolder, 1);
    queueFolderPath = m_ui->queueFolderPath;
    // valueChanged comes for each arrow step and each typed digit, and every one is stored at
    // once.
    connect(jobsAtOnce, &QSpinBox::valueChanged, this, &PrefsControl::setJobsAtOnce);
    connect(queueOutput, &QButtonGroup::idClicked, this, &PrefsControl::setQueueOutput);
    connect(m_ui->chooseQueueFolder, &QPushButton::clicked, this, &PrefsControl::chooseQueueFolder);
}

PrefsControl::~PrefsControl() = default;

void PrefsControl::startPrefs() {
    WindowPlacement::centreAndBringToFront(prefWin.get());
    const Defaults& defaults = Defaults::shared();
    // A stored id with no matching button, for example 5, gives a null button and leaves the
    // form's checked button unchanged.
    if (defaults.has(kCodecInterm)) {
        if (QAbstractButton* column = codecInterm->button(defaults.intValue(kCodecInterm)))
            column->setChecked(true);
    }
    if (defaults.has(kSizeMax))
        sizeMax->setText(QString::number(defaults.intValue(kSizeMax)));
    // This can only tick the box. An unset or false value leaves the state the form already has.
    if (defaults.boolValue(kAnimated))
        checkAnim->setChecked(true);
    {
        // The blocker keeps loading the value from calling setJobsAtOnce and writing it straight
        // back.
        const QSignalBlocker blocker(jobsAtOnce);
        jobsAtOnce->setValue(QueuePrefs::jobsAtOnce());
    }
    showQueueOutput();
}

void PrefsControl::showQueueOutput() {
    const QString folder = QueuePrefs::outputFolder();
    if (!folder.isEmpty())
        queueFolderPath->setText(QDir::toNativeSeparators(folder));
    // An empty folder checks id 0. The label then keeps whatever text it already had.
    queueOutput->button(folder.isEmpty() ? 0 : 1)->setChecked(true);
}

void PrefsControl::setCodec() {
    Defaults::shared().setValue(kCodecInterm, codecInterm->checkedId());
}

void PrefsControl::setMaxSize() {
    // The stored number is whatever leadingInteger returns for the field's text.
    Defaults::shared().setValue(kSizeMax, leadingInteger(sizeMax->text()));
}

void PrefsControl::setAnimBar() {
    Defaults::shared().setBool(kAnimated, checkAnim->checkState() == Qt::Checked);
}

void PrefsControl::setJobsAtOnce() {
    QueuePrefs::setJobsAtOnce(jobsAtOnce->value());
}

void PrefsControl::setQueueOutput() {
    if (queueOutput->checkedId() == 0) {
        QueuePrefs::setOutputFolder({});
        return;
    }
    // The label shows native separators, so they are converted back before the path is stored.
    const QString shown = QDir::fromNativeSeparators(queueFolderPath->text());
    // Choosing "in folder" while no folder has been shown yet opens the panel instead of storing
    // an empty path.
    if (shown.isEmpty())
        chooseQueueFolder();
    else
        QueuePrefs::setOutputFolder(shown);
}

void PrefsControl::chooseQueueFolder() {
    FilePanels::PanelSpec panel;
    panel.prompt = Strings::text("PrefsControl1");
    panel.directory = QueuePrefs::outputFolder();
    // The panel answers later. An empty folder means it was cancelled.
    FilePanels::beginFolderSheet(prefWin.get(), panel, [this](const QString& folder) {
        if (!folder.isEmpty())
            QueuePrefs::setOutputFolder(QDir(folder).absolutePath());
        // After a cancel with no folder stored, showQueueOutput checks id 0 again, so the radio
        // buttons fall back to "beside the source".
        showQueueOutput();
    });
}
