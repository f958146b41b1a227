#pragma once
// JSON objects that keep their members in insertion order, for the payloads whose member
// order the backend reads (device description, session record).
#include <string>

#include "platform/fields.h"
#include "platform/json.h"

namespace q3d {

using OrderedJson = nlohmann::ordered_json;

// A record as an object with its members in declaration order.
template <HasFields T>
OrderedJson toOrderedJson(const T& record) {
    OrderedJson out = OrderedJson::object();
    forEachField<T>([&](std::string_view name, auto member) {
        const Json value = record.*member;
        out[std::string(name)] = OrderedJson::parse(dumpCompact(value));
    });
    return out;
}

}  // namespace q3d
