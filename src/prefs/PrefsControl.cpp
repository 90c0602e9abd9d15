#include "prefs/PrefsControl.h"

#include "platform/Defaults.h"
#include "platform/TypedText.h"
#include "platform/WindowPlacement.h"
#include "rules/VideoBitrate.h"
#include "ui_PrefsWin.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLineEdit>

namespace {

const QString kCodecInterm = QStringLiteral("codecInterm");
const QString kSizeMax = QStringLiteral("SizeMax");
const QString kAnimated = QStringLiteral("animated");

} // namespace

PrefsControl::PrefsControl(QObject* parent)
    : QObject(parent)
    , m_ui(std::make_unique<Ui::PrefsWin>())
    , prefWin(std::make_unique<QWidget>()) {
    m_ui->setupUi(prefWin.get());
    codecInterm = m_ui->codecInterm;
    codecInterm->setId(m_ui->codecIntermSv3, 0);
    codecInterm->setId(m_ui->codecIntermDV, 1);
    sizeMax = m_ui->sizeMax;
    checkAnim = m_ui->checkAnim;

    connect(codecInterm, &QButtonGroup::idClicked, this, &PrefsControl::setCodec);
    TypedText::onCommit(sizeMax, this, [this] { setMaxSize(); });
    connect(checkAnim, &QCheckBox::clicked, this, &PrefsControl::setAnimBar);
}

PrefsControl::~PrefsControl() = default;

void PrefsControl::startPrefs() {
    WindowPlacement::centreAndBringToFront(prefWin.get());
    const Defaults& defaults = Defaults::shared();
    if (defaults.has(kCodecInterm)) {
        if (QAbstractButton* column = codecInterm->button(defaults.intValue(kCodecInterm)))
            column->setChecked(true);
    }
    if (defaults.has(kSizeMax))
        sizeMax->setText(QString::number(defaults.intValue(kSizeMax)));
    if (defaults.boolValue(kAnimated))
        checkAnim->setChecked(true);
}

void PrefsControl::setCodec() {
    Defaults::shared().setValue(kCodecInterm, codecInterm->checkedId());
}

void PrefsControl::setMaxSize() {
    Defaults::shared().setValue(kSizeMax, leadingInteger(sizeMax->text()));
}

void PrefsControl::setAnimBar() {
    Defaults::shared().setBool(kAnimated, checkAnim->checkState() == Qt::Checked);
}
