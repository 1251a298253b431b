#pragma once

#include <fstream>
#include <iterator>
#include <string>

/// The text of a file of the sample game's data folder (empty if it cannot be read).
inline std::string ReadData(const std::string& path)
{
    std::ifstream in(std::string(BRINDLEMOOR_DATA_DIR) + "/" + path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
