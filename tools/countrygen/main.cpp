// countrygen: the leaderboards' country table, generated from the ISO 3166-1 list of Debian's
// iso-codes, and the flag pictures that exist for its codes.
//   countrygen <iso_3166-1.json> <flag-dir> <out.cpp> <out-flag-dir>
// The list is ordered by the English short name, compared case-folded and without
// diacritics ("Åland Islands" follows "Afghanistan"), not by the file's alpha-3 order.
// Wording: every name the game's design quotes ("Bolivia, Plurinational State of", "Korea,
// Republic of", ...) reads as the package writes it, so no name is rewritten here; should a
// new package word one differently, the pinned sequence in tests/ui/leaderboard says so.
// A flag is copied as <code>.png (lower case, as the package names it) when the package has
// one; the generated list of those codes tells the game which flags it can draw.
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

struct Country {
    std::string name;
    std::string code;  // alpha-2, upper case
    std::string key;   // the name folded for sorting
};

// Latin letters with diacritics (U+00C0..U+00FF) by their base letters; "" marks the two
// signs of that block that are no letters.
const char* const latin1Base[64] = {"a", "a", "a", "a", "a",  "a",  "ae", "c", "e", "e", "e",  "e", "i",
                                    "i", "i", "i", "d", "n",  "o",  "o",  "o", "o", "o", "",   "o", "u",
                                    "u", "u", "u", "y", "th", "ss", "a",  "a", "a", "a", "a",  "a", "ae",
                                    "c", "e", "e", "e", "e",  "i",  "i",  "i", "i", "d", "n",  "o", "o",
                                    "o", "o", "o", "",  "o",  "u",  "u",  "u", "u", "y", "th", "y"};

// The name lower-cased and stripped of diacritics; throws on a character it cannot fold, so a
// new package with such a name fails the build instead of sorting it somewhere.
std::string fold(const std::string& name) {
    std::string out;
    for (std::size_t i = 0; i < name.size();) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c < 0x80) {
            out += static_cast<char>(std::tolower(c));
            ++i;
            continue;
        }
        const bool twoBytes = (c & 0xE0) == 0xC0 && i + 1 < name.size();
        const unsigned cp =
            twoBytes ? ((c & 0x1Fu) << 6) | (static_cast<unsigned char>(name[i + 1]) & 0x3Fu) : 0;
        if (cp < 0xC0 || cp > 0xFF || !*latin1Base[cp - 0xC0]) {
            throw std::runtime_error("cannot fold a character of \"" + name + "\"");
        }
        out += latin1Base[cp - 0xC0];
        i += 2;
    }
    return out;
}

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// A C++ string literal of UTF-8 text.
std::string literal(const std::string& s) {
    std::string out = "\"";
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (ch == '"' || ch == '\\') {
            out += '\\';
            out += ch;
        } else if (c >= 0x80) {
            // Octal escapes keep the generated file ASCII; a new string piece after each one
            // stops a following digit from joining the escape.
            std::ostringstream o;
            o << "\\" << std::oct << static_cast<unsigned>(c) << "\"\"";
            out += o.str();
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

std::string joined(const std::vector<std::string>& parts, const std::string& separator) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out += separator;
        out += parts[i];
    }
    return out;
}

int run(const fs::path& isoFile, const fs::path& flagDir, const fs::path& outCpp, const fs::path& outFlags) {
    std::ifstream in(isoFile);
    if (!in) throw std::runtime_error("cannot read " + isoFile.string());
    const nlohmann::json iso = nlohmann::json::parse(in);
    std::vector<Country> countries;
    for (const auto& e : iso.at("3166-1")) {
        Country c{e.at("name").get<std::string>(), e.at("alpha_2").get<std::string>(), ""};
        c.key = fold(c.name);
        countries.push_back(std::move(c));
    }
    std::stable_sort(countries.begin(), countries.end(),
                     [](const Country& a, const Country& b) { return a.key < b.key; });

    fs::create_directories(outFlags);
    std::vector<std::string> names, codes, flagCodes;
    for (const Country& c : countries) {
        if (c.name.find('$') != std::string::npos || c.code.find(',') != std::string::npos)
            throw std::runtime_error("a separator inside \"" + c.name + "\"");
        names.push_back(c.name);
        codes.push_back(c.code);
        const fs::path flag = flagDir / (lower(c.code) + ".png");
        if (fs::exists(flag)) {
            fs::copy_file(flag, outFlags / flag.filename(), fs::copy_options::overwrite_existing);
            flagCodes.push_back(c.code);
        }
    }

    std::ostringstream cpp;
    cpp << "// Generated by tools/countrygen from " << isoFile.filename().string() << "; do not edit.\n"
        << "#include \"app/CountryTable.h\"\n\nnamespace q3d {\n\n"
        << "std::string_view CountryTable::names() {\n    return " << literal(joined(names, "$"))
        << ";\n}\n\n"
        << "std::string_view CountryTable::codes() {\n    return " << literal(joined(codes, ","))
        << ";\n}\n\n"
        << "std::string_view CountryTable::flagCodes() {\n    return " << literal(joined(flagCodes, ","))
        << ";\n}\n\n}  // namespace q3d\n";
    // Only a changed table is written, so a rebuild recompiles nothing when the list is the same.
    std::ifstream old(outCpp);
    const std::string before((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
    if (before != cpp.str()) {
        std::ofstream out(outCpp);
        out << cpp.str();
        if (!out) throw std::runtime_error("cannot write " + outCpp.string());
    }
    std::cout << "countrygen: " << names.size() << " countries, " << flagCodes.size() << " flags\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: countrygen <iso_3166-1.json> <flag-dir> <out.cpp> <out-flag-dir>\n";
        return 2;
    }
    try {
        return run(argv[1], argv[2], argv[3], argv[4]);
    } catch (const std::exception& e) {
        std::cerr << "countrygen: " << e.what() << "\n";
        return 1;
    }
}
