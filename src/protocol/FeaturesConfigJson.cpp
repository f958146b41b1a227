/*
 * Converts configuration rows between the backend's form, where a tag may be any JSON value, and
 * the stored form, where a tag is text. Towards storage, toRow passes each tag through
 * normalizeTag; towards the wire, fromRow passes it through wireTag. Both directions ask
 * looksLikeJson whether a tag is structured.
 */
#include "protocol/FeaturesConfigJson.h"

namespace q3d {

namespace {

// Numbers, objects and arrays reach the last line, so 12 becomes "12".
std::string textForm(const Json& value) {
    if (value.is_null()) return "";
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    return dumpCompact(value);
}

Json wireTag(const std::string& text) {
    if (FeaturesConfigJson::looksLikeJson(text)) {
        // Matching outer brackets do not prove valid JSON: "{abc}" fails to parse and goes out as
        // a plain string.
        if (auto parsed = parseJson(text)) return *parsed;
    }
    return text;
}

}  // namespace

FeaturesConfig FeaturesConfigJson::toRow() const {
    FeaturesConfig row;
    row.type = type;
    row.title = title;
    row.status = status;
    row.tag1 = normalizeTag(tag1);
    row.tag2 = normalizeTag(tag2);
    row.tag3 = normalizeTag(tag3);
    row.tag4 = normalizeTag(tag4);
    row.tag5 = normalizeTag(tag5);
    row.dt = dt;
    row.isDel = isDel;
    row.updatedAt = updatedAt;
    row.createdAt = createdAt;
    row.ts = ts;
    row.actDt = actDt;
    row.minVersion = minVersion;
    row.os = os;
    return row;
}

FeaturesConfigJson FeaturesConfigJson::fromRow(const FeaturesConfig& row) {
    FeaturesConfigJson out;
    out.type = row.type;
    out.title = row.title;
    out.status = row.status;
    out.tag1 = wireTag(row.tag1);
    out.tag2 = wireTag(row.tag2);
    out.tag3 = wireTag(row.tag3);
    out.tag4 = wireTag(row.tag4);
    out.tag5 = wireTag(row.tag5);
    out.dt = row.dt;
    out.isDel = row.isDel;
    out.updatedAt = row.updatedAt;
    out.createdAt = row.createdAt;
    out.ts = row.ts;
    out.actDt = row.actDt;
    out.minVersion = row.minVersion;
    out.os = row.os;
    return out;
}

std::string FeaturesConfigJson::normalizeTag(const Json& value) {
    std::string text = textForm(value);
    return looksLikeJson(text) ? dumpCompact(value) : text;
}

bool FeaturesConfigJson::looksLikeJson(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n\v\f");
    // Empty or blank text has no first character to index.
    if (first == std::string_view::npos) return false;
    const auto last = text.find_last_not_of(" \t\r\n\v\f");
    const char a = text[first], b = text[last];
    // Only the outer pair is compared, so "[1}" and "12" are both refused.
    return last > first && ((a == '{' && b == '}') || (a == '[' && b == ']'));
}

}  // namespace q3d
