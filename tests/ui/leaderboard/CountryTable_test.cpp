// The country table generated from the ISO 3166-1 list: its whole sequence is pinned, so a
// package that renames, adds or reorders a country shows up here rather than as a wrong flag.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/CountryTable.h"
#include "platform/device.h"
#include "platform/engine/ui/PictureLibrary.h"
#include "support/TestAssets.h"

namespace q3d {
namespace {

// The names are joined by '$' and not by a comma because some contain commas themselves: "Bolivia,
// Plurinational State of" has to come out as one entry.
std::vector<std::string> names() { return CountryTable::split(CountryTable::names(), '$'); }
// The codes are plain letter pairs, so a comma is enough here. Both lists must keep the same
// order, as a country is found by its position in each.
std::vector<std::string> codes() { return CountryTable::split(CountryTable::codes(), ','); }

// "CODE Name", ordered by name compared case-folded and without diacritics.
const std::vector<std::string> expected{
    "AF Afghanistan",
    "AX Åland Islands",
    "AL Albania",
    "DZ Algeria",
    "AS American Samoa",
    "AD Andorra",
    "AO Angola",
    "AI Anguilla",
    "AQ Antarctica",
    "AG Antigua and Barbuda",
    "AR Argentina",
    "AM Armenia",
    "AW Aruba",
    "AU Australia",
    "AT Austria",
    "AZ Azerbaijan",
    "BS Bahamas",
    "BH Bahrain",
    "BD Bangladesh",
    "BB Barbados",
    "BY Belarus",
    "BE Belgium",
    "BZ Belize",
    "BJ Benin",
    "BM Bermuda",
    "BT Bhutan",
    "BO Bolivia, Plurinational State of",
    "BQ Bonaire, Sint Eustatius and Saba",
    "BA Bosnia and Herzegovina",
    "BW Botswana",
    "BV Bouvet Island",
    "BR Brazil",
    "IO British Indian Ocean Territory",
    "BN Brunei Darussalam",
    "BG Bulgaria",
    "BF Burkina Faso",
    "BI Burundi",
    "CV Cabo Verde",
    "KH Cambodia",
    "CM Cameroon",
    "CA Canada",
    "KY Cayman Islands",
    "CF Central African Republic",
    "TD Chad",
    "CL Chile",
    "CN China",
    "CX Christmas Island",
    "CC Cocos (Keeling) Islands",
    "CO Colombia",
    "KM Comoros",
    "CG Congo",
    "CD Congo, The Democratic Republic of the",
    "CK Cook Islands",
    "CR Costa Rica",
    "CI Côte d'Ivoire",
    "HR Croatia",
    "CU Cuba",
    "CW Curaçao",
    "CY Cyprus",
    "CZ Czechia",
    "DK Denmark",
    "DJ Djibouti",
    "DM Dominica",
    "DO Dominican Republic",
    "EC Ecuador",
    "EG Egypt",
    "SV El Salvador",
    "GQ Equatorial Guinea",
    "ER Eritrea",
    "EE Estonia",
    "SZ Eswatini",
    "ET Ethiopia",
    "FK Falkland Islands (Malvinas)",
    "FO Faroe Islands",
    "FJ Fiji",
    "FI Finland",
    "FR France",
    "GF French Guiana",
    "PF French Polynesia",
    "TF French Southern Territories",
    "GA Gabon",
    "GM Gambia",
    "GE Georgia",
    "DE Germany",
    "GH Ghana",
    "GI Gibraltar",
    "GR Greece",
    "GL Greenland",
    "GD Grenada",
    "GP Guadeloupe",
    "GU Guam",
    "GT Guatemala",
    "GG Guernsey",
    "GN Guinea",
    "GW Guinea-Bissau",
    "GY Guyana",
    "HT Haiti",
    "HM Heard Island and McDonald Islands",
    "VA Holy See (Vatican City State)",
    "HN Honduras",
    "HK Hong Kong",
    "HU Hungary",
    "IS Iceland",
    "IN India",
    "ID Indonesia",
    "IR Iran, Islamic Republic of",
    "IQ Iraq",
    "IE Ireland",
    "IM Isle of Man",
    "IL Israel",
    "IT Italy",
    "JM Jamaica",
    "JP Japan",
    "JE Jersey",
    "JO Jordan",
    "KZ Kazakhstan",
    "KE Kenya",
    "KI Kiribati",
    "KP Korea, Democratic People's Republic of",
    "KR Korea, Republic of",
    "KW Kuwait",
    "KG Kyrgyzstan",
    "LA Lao People's Democratic Republic",
    "LV Latvia",
    "LB Lebanon",
    "LS Lesotho",
    "LR Liberia",
    "LY Libya",
    "LI Liechtenstein",
    "LT Lithuania",
    "LU Luxembourg",
    "MO Macao",
    "MG Madagascar",
    "MW Malawi",
    "MY Malaysia",
    "MV Maldives",
    "ML Mali",
    "MT Malta",
    "MH Marshall Islands",
    "MQ Martinique",
    "MR Mauritania",
    "MU Mauritius",
    "YT Mayotte",
    "MX Mexico",
    "FM Micronesia, Federated States of",
    "MD Moldova, Republic of",
    "MC Monaco",
    "MN Mongolia",
    "ME Montenegro",
    "MS Montserrat",
    "MA Morocco",
    "MZ Mozambique",
    "MM Myanmar",
    "NA Namibia",
    "NR Nauru",
    "NP Nepal",
    "NL Netherlands",
    "NC New Caledonia",
    "NZ New Zealand",
    "NI Nicaragua",
    "NE Niger",
    "NG Nigeria",
    "NU Niue",
    "NF Norfolk Island",
    "MK North Macedonia",
    "MP Northern Mariana Islands",
    "NO Norway",
    "OM Oman",
    "PK Pakistan",
    "PW Palau",
    "PS Palestine, State of",
    "PA Panama",
    "PG Papua New Guinea",
    "PY Paraguay",
    "PE Peru",
    "PH Philippines",
    "PN Pitcairn",
    "PL Poland",
    "PT Portugal",
    "PR Puerto Rico",
    "QA Qatar",
    "RE Réunion",
    "RO Romania",
    "RU Russian Federation",
    "RW Rwanda",
    "BL Saint Barthélemy",
    "SH Saint Helena, Ascension and Tristan da Cunha",
    "KN Saint Kitts and Nevis",
    "LC Saint Lucia",
    "MF Saint Martin (French part)",
    "PM Saint Pierre and Miquelon",
    "VC Saint Vincent and the Grenadines",
    "WS Samoa",
    "SM San Marino",
    "ST Sao Tome and Principe",
    "SA Saudi Arabia",
    "SN Senegal",
    "RS Serbia",
    "SC Seychelles",
    "SL Sierra Leone",
    "SG Singapore",
    "SX Sint Maarten (Dutch part)",
    "SK Slovakia",
    "SI Slovenia",
    "SB Solomon Islands",
    "SO Somalia",
    "ZA South Africa",
    "GS South Georgia and the South Sandwich Islands",
    "SS South Sudan",
    "ES Spain",
    "LK Sri Lanka",
    "SD Sudan",
    "SR Suriname",
    "SJ Svalbard and Jan Mayen",
    "SE Sweden",
    "CH Switzerland",
    "SY Syrian Arab Republic",
    "TW Taiwan, Province of China",
    "TJ Tajikistan",
    "TZ Tanzania, United Republic of",
    "TH Thailand",
    "TL Timor-Leste",
    "TG Togo",
    "TK Tokelau",
    "TO Tonga",
    "TT Trinidad and Tobago",
    "TN Tunisia",
    "TR Türkiye",
    "TM Turkmenistan",
    "TC Turks and Caicos Islands",
    "TV Tuvalu",
    "UG Uganda",
    "UA Ukraine",
    "AE United Arab Emirates",
    "GB United Kingdom",
    "US United States",
    "UM United States Minor Outlying Islands",
    "UY Uruguay",
    "UZ Uzbekistan",
    "VU Vanuatu",
    "VE Venezuela, Bolivarian Republic of",
    "VN Viet Nam",
    "VG Virgin Islands, British",
    "VI Virgin Islands, U.S.",
    "WF Wallis and Futuna",
    "EH Western Sahara",
    "YE Yemen",
    "ZM Zambia",
    "ZW Zimbabwe",
};

// Joins the two lists position by position and compares the result with the expected list in one
// go. A changed spelling, a missing country, a swapped pair or a code beside the wrong name each
// makes the vectors differ.
TEST(CountryTable, HoldsTheWholeListInNameOrderWithItsCodes) {
    const auto n = names();
    const auto c = codes();
    // Both sizes are fatal checks because the loop below indexes the codes with the count of the
    // names; a shorter code list would be read past its end.
    ASSERT_EQ(n.size(), 249u);
    ASSERT_EQ(c.size(), 249u);
    std::vector<std::string> got;
    // Position 0 gives "AF" + " " + "Afghanistan", which is the first expected entry, and position
    // 248 gives "ZW Zimbabwe".
    for (std::size_t i = 0; i < n.size(); ++i) got.push_back(c[i] + " " + n[i]);
    // Comparing whole vectors makes the order count too, not just the contents.
    EXPECT_EQ(got, expected);
}

// Pins both ends of the table in short form, then looks up a few names that contain commas. A
// failure here is quicker to read than a difference in the full list.
TEST(CountryTable, StartsAndEndsAsTheBoardsShowIt) {
    const auto n = names();
    const auto c = codes();
    // Fatal, so that the iterator ranges taken from the names below stay inside the list.
    ASSERT_EQ(n.size(), 249u);
    // "AX" stands before "AL" because the order follows the names, not the codes: with the ring
    // dropped, "aland" sorts before "albania" at the third letter.
    EXPECT_EQ((std::vector<std::string>(c.begin(), c.begin() + 4)),
              (std::vector<std::string>{"AF", "AX", "AL", "DZ"}));
    // The last three codes belong to Yemen, Zambia and Zimbabwe, checked by name below at the same
    // positions.
    EXPECT_EQ((std::vector<std::string>(c.end() - 3, c.end())), (std::vector<std::string>{"YE", "ZM", "ZW"}));
    EXPECT_EQ((std::vector<std::string>(n.begin(), n.begin() + 3)),
              (std::vector<std::string>{"Afghanistan", "Åland Islands", "Albania"}));
    EXPECT_EQ((std::vector<std::string>(n.end() - 3, n.end())),
              (std::vector<std::string>{"Yemen", "Zambia", "Zimbabwe"}));
    // Walks the names and returns the code at the same position, so it tests the pairing of the
    // two lists without using the table's own look-up.
    const auto at = [&](const std::string& name) {
        for (std::size_t i = 0; i < n.size(); ++i)
            if (n[i] == name) return c[i];
        // A missing name yields a text that no country code equals, so the check fails with a
        // readable value. It is spelled as std::string because both returns of the lambda must
        // deduce the same type.
        return std::string("(none)");
    };
    // Splitting the names at a comma would cut this one in two, and the look-up would end in
    // "(none)".
    EXPECT_EQ(at("Bolivia, Plurinational State of"), "BO");
    // The two Koreas differ only in the text after the comma, so a name cut short there could not
    // tell KR from KP.
    EXPECT_EQ(at("Korea, Republic of"), "KR");
    EXPECT_EQ(at("Korea, Democratic People's Republic of"), "KP");
}

// A code that is not held gives an empty name rather than a near match. The cases cover a
// lower-case code, an unknown one, an empty one and two codes joined by a comma.
TEST(CountryTable, NamesACodeOnlyWhenItHoldsIt) {
    const std::pair<const char*, const char*> cases[] = {
        {"DE", "Germany"},  {"AF", "Afghanistan"},
        {"ZW", "Zimbabwe"}, {"KR", "Korea, Republic of"},
        {"de", ""},         {"XX", ""},
        {"", ""},           {"DE,FR", ""},
    };
    // The code is added to the message because the failing line is the same for each case.
    for (const auto& [code, name] : cases) EXPECT_EQ(CountryTable::nameOf(code), name) << code;
}

// Covers the edges of the splitter that the table look-ups rest on: empty input, input without a
// separator, and a separator at the very end.
TEST(CountryTable, SplitsOnlyAtItsSeparator) {
    // Empty text gives no pieces at all, not one empty piece, so an empty list has size 0.
    EXPECT_EQ(CountryTable::split("", ','), std::vector<std::string>{});
    EXPECT_EQ(CountryTable::split("AF", ','), std::vector<std::string>{"AF"});
    // The comma is ordinary text when splitting at '$', so "b, c" stays whole. The closing '$'
    // still ends a piece, which leaves an empty third one after it.
    EXPECT_EQ(CountryTable::split("a$b, c$", '$'), (std::vector<std::string>{"a", "b, c", ""}));
}

// Every code the table says has a flag has its picture packed and readable; the codes without
// one are the few the package has no picture for.
TEST(CountryTable, PacksAReadablePictureForEveryListedFlag) {
    // The device has to know the packaged folder before the first picture is looked up.
    device().setAssetsPath(test::packagedAssets());
    PictureLibrary pictures;
    const auto flags = CountryTable::split(CountryTable::flagCodes(), ',');
    // An empty or badly cut list would let the loop below pass without checking much, so a lower
    // limit comes first. The exact gaps are pinned at the end: 249 codes less the 10 without a
    // flag leave 239.
    EXPECT_GE(flags.size(), 230u);
    // A set makes the membership test below simple, and repeated codes would collapse into one.
    std::set<std::string> withFlag(flags.begin(), flags.end());
    for (const std::string& code : flags) {
        const Picture* p = pictures.find(CountryTable::flagPicture(code));
        // Fatal, because the next check reads through the pointer; the test stops at the first
        // missing picture and names its code.
        ASSERT_NE(p, nullptr) << code;
        // Most are 16 x 11; a few keep their own shape (Nepal, Switzerland).
        EXPECT_TRUE(p->width >= 9 && p->width <= 16 && p->height >= 11 && p->height <= 12) << code;
    }
    // Collects the table's codes that are not in the flag list. Being a set, it is sorted by code,
    // so the comparison does not depend on the order of the countries.
    std::set<std::string> without;
    for (const std::string& code : codes())
        if (!withFlag.count(code)) without.insert(code);
    // Works in both directions: a flag that disappears adds a code to this set, and a newly packed
    // one takes a code away.
    EXPECT_EQ(without, (std::set<std::string>{"AQ", "BL", "BQ", "CW", "GG", "IM", "JE", "MF", "SS", "SX"}));
    // The picture name is the code in lower case under "flags/", so "FR" becomes "flags/fr" with
    // no file extension.
    EXPECT_EQ(CountryTable::flagPicture("FR"), "flags/fr");
}

}  // namespace
}  // namespace q3d
