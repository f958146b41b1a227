// A backend answer as the game reads it: the envelope, then the records its data may hold.
// Never a crash, whatever the bytes: a hostile backend (or one in the middle) sends these.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/json.h"
#include "protocol/FeaturesConfig.h"
#include "protocol/KovaResponse.h"
#include "protocol/LeaderBoard.h"
#include "protocol/UserProfile.h"

namespace {

template <class T>
void readRecords(const q3d::Json& data) {
    if (data.is_array()) {
        for (const q3d::Json& entry : data) static_cast<void>(q3d::fromJson<T>(entry));
    } else {
        static_cast<void>(q3d::fromJson<T>(data));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const auto parsed = q3d::parseJson(std::string_view(reinterpret_cast<const char*>(bytes), size));
    if (!parsed) return 0;
    // Answers are copied and logged whole: both walk the tree.
    const q3d::Json copy = *parsed;
    static_cast<void>(q3d::dumpCompact(copy));
    const auto envelope = q3d::fromJson<q3d::KovaResponse>(copy);
    if (!envelope) return 0;
    readRecords<q3d::UserProfile>(envelope->data);
    readRecords<q3d::FeaturesConfig>(envelope->data);
    readRecords<q3d::LeaderBoard>(envelope->data);
    return 0;
}
