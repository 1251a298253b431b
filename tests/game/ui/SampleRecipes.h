#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// The recipes the content generator draws the sample's pictures by (data/recipes/*.txt): each entry starts with a
// line "image", "clip", "sound" or "font" and its path, and its drawing lines follow up to the next entry.
namespace SampleRecipes
{

/// The drawing lines of the entry of `recipe` (a path under data/) whose path contains `path`; none when there is
/// no such entry.
inline std::vector<std::string> EntryLines(const std::string& recipe, const std::string& path)
{
    std::ifstream file(std::string(BRINDLEMOOR_DATA_DIR) + "/" + recipe);
    std::vector<std::string> lines;
    std::string text;
    bool inEntry = false;
    while (std::getline(file, text))
    {
        std::istringstream words(text);
        std::string word;
        words >> word;
        if (word == "image" || word == "clip" || word == "sound" || word == "font")
        {
            std::string entryPath;
            words >> entryPath;
            inEntry = entryPath.find(path) != std::string::npos;
            continue;
        }
        if (inEntry)
            lines.push_back(text);
    }
    return lines;
}

} // namespace SampleRecipes
