// A fetched remote-configuration body and the documents inside it: any text is read or
// refused with a reason, within the bounds the reader promises.
#include <cstdlib>

#include "fuzz/FuzzInput.h"
#include "game/services/remote/RemoteProperty.h"
#include "game/services/remote/RemoteSettings.h"
#include "game/services/remote/RemoteSource.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string body = gf::fuzz::Input(data, size);
    const std::vector<std::string> keys(glassfire::kRemoteKeys.begin(), glassfire::kRemoteKeys.end());
    const glassfire::RemoteValuesRead values = glassfire::ReadRemoteValues(body, keys);
    for (const auto& [key, text] : values.values) {
        const glassfire::RemotePropertyRead read = glassfire::ReadRemoteProperty(text);
        if (read.document && read.document->StringProperties.size() > glassfire::kMaxEntries) std::abort();
    }
    glassfire::ReadRemoteProperty(body);
    return 0;
}
