/*
 * Builds a donation page address for one currency; the account is percent-encoded first, while the
 * currency code goes in unchanged.
 */
#include "ui/DonationLinks.h"

#include <QUrl>

namespace {
const char* const paymentHost = "www.paypal.com";
const char* const merchantAccount = "donations@kestrane.org";
} // namespace

QString donationLinkText(const QString& currencyCode) {
    const QString account =
        QString::fromLatin1(QUrl::toPercentEncoding(QString::fromLatin1(merchantAccount)));
    return QStringLiteral("https://%1/xclick/business=%2&item_name=Kestrane&no_note=1&tax=0&currency_code=%3")
        .arg(QLatin1String(paymentHost), account, currencyCode);
}
