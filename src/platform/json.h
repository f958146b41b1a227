#pragma once
// JSON over nlohmann::json. Records that declare their fields (platform/fields.h) convert
// to and from JSON objects whose member names are exactly the field names:
//
//   nlohmann::json j = level;                  // to_json
//   auto back = q3d::fromJson<GameLevel>(j);   // std::optional, failures logged
//
// Reading a record: missing or null members keep the field's default; a member of the
// wrong type fails the whole conversion. Date-times travel as "yyyy-MM-dd HH:mm:ss";
// std::optional fields as the value or null. The conversion is an adl_serializer for every
// type with fields, so it wins over a to_json/from_json pair declared for such a type: a
// record that needs another wire form uses a separate wire record (see FeaturesConfigJson).
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/datetime.h"
#include "platform/fields.h"

namespace q3d {

using Json = nlohmann::json;

void to_json(Json& j, const DateTime& value);
// Throws nlohmann::json::type_error when j is not a date-time text.
void from_json(const Json& j, DateTime& value);

namespace detail {
template <HasFields T>
void recordToJson(Json& j, const T& record) {
    j = Json::object();
    forEachField<T>([&](std::string_view name, auto member) { j[std::string(name)] = record.*member; });
}

template <HasFields T>
void recordFromJson(const Json& j, T& record) {
    if (!j.is_object())
        throw Json::type_error::create(302, "record must be a JSON object, not " + std::string(j.type_name()),
                                       &j);
    forEachField<T>([&](std::string_view name, auto member) {
        auto it = j.find(name);
        if (it == j.end() || it->is_null()) return;
        it->get_to(record.*member);
    });
}

void logJsonFailure(std::string_view context, const char* what);
}  // namespace detail

// Compact text, no blanks: {"a":1,"b":"x"}. Invalid UTF-8 is replaced, never thrown.
std::string dumpCompact(const Json& j);

// Parses text; nullopt (nothing logged) when it is not valid JSON.
std::optional<Json> parseJson(std::string_view text);

// The record in j, or nullopt when a member does not fit (the failure is written to the
// debug log together with context, e.g. the request it came from).
template <HasFields T>
std::optional<T> fromJson(const Json& j, std::string_view context = {});

// A 32-bit decimal integer with optional sign and surrounding blanks; 0 for anything else
// ("", "12a", "1.5", out of range).
int parseInt32(std::string_view text);
// The same, telling failure apart from a real 0.
std::optional<int> tryParseInt32(std::string_view text);

template <HasFields T>
std::optional<T> fromJson(const Json& j, std::string_view context) {
    try {
        T record{};
        detail::recordFromJson(j, record);
        return record;
    } catch (const std::exception& e) {
        detail::logJsonFailure(context, e.what());
        return std::nullopt;
    }
}

}  // namespace q3d

// Records with declared fields, in whatever namespace they live.
template <q3d::HasFields T>
struct nlohmann::adl_serializer<T> {
    static void to_json(json& j, const T& record) { q3d::detail::recordToJson(j, record); }
    static void from_json(const json& j, T& record) { q3d::detail::recordFromJson(j, record); }
};

// std::optional<T>: the value, or null.
template <class T>
struct nlohmann::adl_serializer<std::optional<T>> {
    static void to_json(json& j, const std::optional<T>& value) {
        if (value)
            j = *value;
        else
            j = nullptr;
    }
    static void from_json(const json& j, std::optional<T>& value) {
        if (j.is_null())
            value.reset();
        else
            value = j.get<T>();
    }
};
