#pragma once
// Reading a settings file: its text handed to a parser, every error naming the file.
#include <stdexcept>
#include <string>

namespace kova {

// Throws std::runtime_error when the file cannot be read.
std::string readSettingsFile(const std::string& path);

template <class Parse>
auto loadSettingsFile(const std::string& path, Parse parse) {
    const std::string text = readSettingsFile(path);
    try {
        return parse(text);
    } catch (const std::exception& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
}

}  // namespace kova
