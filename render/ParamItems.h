#pragma once

#include <string>
#include <vector>

// The items of a list value in a library entry: separated by blanks, ';' or ',' (runs count as one).
inline std::vector<std::string> SplitParamItems(const char* text)
{
    std::vector<std::string> items;
    std::string item;
    for (const char* p = text ? text : "";; ++p)
    {
        const char c = *p;
        if (c == '\0' || c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ';' || c == ',')
        {
            if (!item.empty())
                items.push_back(item);
            item.clear();
            if (c == '\0')
                break;
        }
        else
            item += c;
    }
    return items;
}
