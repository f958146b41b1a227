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
#include <concepts>
#include <cstdint>
#include <limits>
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

// The deepest nesting of arrays and objects parseJson accepts; outside data never needs more.
inline constexpr std::size_t JsonMaxDepth = 64;

namespace detail {
[[noreturn]] void throwNotAnInteger(const Json& j);

// An integer field takes only a JSON integer that fits: 1.5 or 1e300 is not an integer,
// and converting it would truncate (or be undefined).
template <class F>
void readMember(const Json& j, F& field) {
    if constexpr (std::integral<F> && !std::same_as<F, bool>) {
        if (j.is_number_unsigned()) {
            const auto v = j.get<std::uint64_t>();
            if (v > std::uint64_t(std::numeric_limits<F>::max())) throwNotAnInteger(j);
            field = F(v);
        } else if (j.is_number_integer()) {
            const auto v = j.get<std::int64_t>();
            if constexpr (std::is_signed_v<F>) {
                if (v < std::int64_t(std::numeric_limits<F>::min()) ||
                    v > std::int64_t(std::numeric_limits<F>::max()))
                    throwNotAnInteger(j);
            } else {
                if (v < 0 || std::uint64_t(v) > std::uint64_t(std::numeric_limits<F>::max()))
                    throwNotAnInteger(j);
            }
            field = F(v);
        } else {
            throwNotAnInteger(j);
        }
    } else if constexpr (requires {
                             typename F::value_type;
                             field.has_value();
                         }) {
        if (j.is_null()) {
            field.reset();
        } else {
            typename F::value_type value{};
            readMember(j, value);
            field = std::move(value);
        }
    } else {
        j.get_to(field);
    }
}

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
        readMember(*it, record.*member);
    });
}

void logJsonFailure(std::string_view context, const char* what);
}  // namespace detail

// Compact text, no blanks: {"a":1,"b":"x"}. Invalid UTF-8 is replaced, never thrown.
std::string dumpCompact(const Json& j);

// Parses text; nullopt (nothing logged) when it is not valid JSON or nests arrays and
// objects deeper than JsonMaxDepth.
std::optional<Json> parseJson(std::string_view text);

// The deepest nesting of arrays and objects in text (strings skipped); text need not be valid.
std::size_t jsonNestingDepth(std::string_view text);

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
