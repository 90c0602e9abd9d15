#pragma once

#include <QString>

// The donation pages of the payment service, one per currency ("EUR", "USD"). The parameters follow the
// path directly, joined by "&", with no "?" before them: that is the form the service's pages take.
QString donationLinkText(const QString& currencyCode);
