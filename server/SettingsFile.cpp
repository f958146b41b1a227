/*
 * Reads a file whole, in binary mode so that its bytes reach the parser untranslated.
 */
#include "SettingsFile.h"

#include <fstream>
#include <sstream>

namespace kova {

std::string readSettingsFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace kova
