#pragma once

#include <QString>

// The maker's addresses shown and opened by the About and licence windows.
namespace InfoAddresses {

inline const QString kMakerName = QStringLiteral("Orvane Software");
inline const QString kSiteDomain = QStringLiteral("orvane.example");
inline const QString kSiteUrl = QStringLiteral("https://orvane.example");
inline const QString kDonationUrl = QStringLiteral("https://orvane.example/donate");
inline const QString kSupportEmail = QStringLiteral("support@orvane.example");

}  // namespace InfoAddresses
