#pragma once
// Reading application/x-www-form-urlencoded bodies: the backend's request form. Writing one
// is the HTTP client's formUrlEncode.
#include <optional>
#include <string_view>

#include "platform/http.h"

namespace q3d {

struct FormCodec {
    using Fields = HttpFields;

    // The fields in the order sent; "+" is a space. nullopt when an escape is malformed
    // ("%4", "%zz").
    static std::optional<Fields> decode(std::string_view body);
};

}  // namespace q3d
