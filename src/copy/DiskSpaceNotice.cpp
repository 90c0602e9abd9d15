/*
 * Builds a fixed dialog in the constructor: a large volume icon with the "alert" image over its
 * lower-right corner, a bold title and a wrapped message. showForPath then fills in the volume's
 * icon and the message for a given path, fits the size, centres the dialog on its screen and
 * brings it to the front. The volume it shows is kept for volumePath().
 */
#include "copy/DiskSpaceNotice.h"

#include "pipeline/FreeSpace.h"
#include "platform/ResourcesDir.h"
#include "platform/Strings.h"

#include <QDialogButtonBox>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStyle>

namespace {

constexpr int kVolumeIconSize = 128;
constexpr int kAlertSize = 48;

} // namespace

DiskSpaceNotice::DiskSpaceNotice(QWidget* parent)
    : QDialog(parent)
    , m_imgVolume(new QLabel(this))
    , m_imgVolume2(new QLabel(this))
    , m_title(new QLabel(this))
    , m_message(new QLabel(this)) {
    setObjectName(QStringLiteral("alertSizeWin"));
    m_imgVolume->setObjectName(QStringLiteral("imgVolume"));
    m_imgVolume2->setObjectName(QStringLiteral("imgVolume2"));
    m_imgVolume->setFixedSize(kVolumeIconSize, kVolumeIconSize);
    m_imgVolume2->setFixedSize(kAlertSize, kAlertSize);
    m_imgVolume2->setAlignment(Qt::AlignBottom | Qt::AlignRight);
    QFont bold = m_title->font();
    bold.setBold(true);
    m_title->setFont(bold);
    m_title->setText(Strings::text("CreateAutonome6"));
    m_message->setWordWrap(true);
    m_message->setMinimumWidth(300);
    setWindowTitle(Strings::text("CreateAutonome6"));

    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto* layout = new QGridLayout(this);
    // The alert image sits over the lower-right corner of the volume's icon.
    layout->addWidget(m_imgVolume, 0, 0, 2, 1);
    layout->addWidget(m_imgVolume2, 1, 0, Qt::AlignBottom | Qt::AlignRight);
    layout->addWidget(m_title, 0, 1);
    layout->addWidget(m_message, 1, 1, Qt::AlignTop);
    // Row 2 spans both columns, so the OK button sits below both the icon and the text.
    layout->addWidget(buttons, 2, 0, 1, 2);
}

void DiskSpaceNotice::showForPath(const QString& path) {
    const QString volume = FreeSpace::volumeOfPath(path);
    // When no volume is found for the path, the root folder's icon and name are shown.
    m_volumePath = volume.isEmpty() ? QStringLiteral("/") : volume;
    const QIcon icon = QFileIconProvider().icon(QFileInfo(m_volumePath));
    // Icon themes without a large size give a small picture; it is drawn at the notice's size all the same.
    m_imgVolume->setPixmap(
        icon.pixmap(kVolumeIconSize, kVolumeIconSize)
            .scaled(kVolumeIconSize, kVolumeIconSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_imgVolume2->setPixmap(
        QPixmap::fromImage(ResourcesDir::image(QStringLiteral("alert")))
            .scaled(kAlertSize, kAlertSize, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_message->setText(Strings::text("CreateAutonome7").arg(m_volumePath));

    adjustSize();
    if (const QScreen* screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
    activateWindow();
}
