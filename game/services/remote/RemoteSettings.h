#pragma once
// Which entry of which remote document sets which field of the ads manager, with its
// local default and its range, and the walk that applies one layer of documents.
#include <array>

#include "game/services/remote/RemoteProperty.h"

namespace glassfire {

class AdsManager_Mediation;

// The remote keys, one document each, in this order everywhere.
inline constexpr std::array<const char*, 6> kRemoteKeys = {"rateControl",      "AdsWinControl",      "AdsFailControl",
                                                           "AdsLaunchControl", "AdsfromHomeControl", "ExtraAdPlacemnts"};

using RemoteDocuments = std::array<const RemoteProperty*, 6>;  // in the order of kRemoteKeys

// Walk order: each document's integers, then its switches ("AdsFailControl" then its
// integers once more for "Ad_launchtime"); entries in list order, so the last of a key
// wins. Unknown keys and string and float entries are ignored.
void ApplyRemoteDocuments(const RemoteDocuments& documents, AdsManager_Mediation& ads);

// The local-defaults layer: every setting that has a local default, in the table's order.
std::array<RemoteProperty, 6> LocalDefaultDocuments();

}  // namespace glassfire
