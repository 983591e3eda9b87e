#pragma once

#include <QString>

#include "ProductInfo.h"

// The maker's name and addresses: the About and licence windows show them, and the application
// names its organisation (where its settings are kept) after the maker.
namespace sweepwell::shell::InfoAddresses {

inline const QString kMakerName = QStringLiteral("Orvane Software");
inline const QString kSiteDomain = QStringLiteral("orvane.example");
inline const QString kSiteUrl = QString::fromUtf8(
    sweepwell::kSiteUrl.data(), static_cast<qsizetype>(sweepwell::kSiteUrl.size()));
inline const QString kDonationUrl = QStringLiteral("https://orvane.example/donate");
inline const QString kSupportEmail = QStringLiteral("support@orvane.example");

}  // namespace sweepwell::shell::InfoAddresses
