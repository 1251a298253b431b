// contentgen: the sample game's generated content. Reads recipe files (data/recipes/*.txt) and writes the pictures,
// sounds and clips they describe, and the system fonts they name, into a staging folder of the build tree, from which
// the build packs them.
//
//   contentgen OUTPUT_FOLDER [RECIPE...]
//
// Every recipe is read and checked before anything is written; a fault names its file and line and ends the
// program with status 1, failing the build. The output folder is emptied first, so that nothing stale is packed:
// it must be missing, empty, or one this program wrote (it holds the marker file ".contentgen", written last).
// The same recipes give the same bytes on every run.

#include "Clip.h"
#include "Picture.h"
#include "Recipe.h"
#include "Sound.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

const char* const kMarker = ".contentgen";

using Writer = bool (*)(const ContentGen::Output& output, const std::string& path);

/// Copies the system font the output names, byte for byte.
bool CopyFont(const ContentGen::Output& output, const std::string& path)
{
    std::ifstream in(output.source, std::ios::binary);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!in || !out)
        return false;
    out << in.rdbuf();
    out.close();
    return !in.bad() && static_cast<bool>(out);
}

/// The writer of each kind the recipe reader knows.
const std::map<std::string, Writer>& Writers()
{
    static const std::map<std::string, Writer> writers = {
        {"image", &ContentGen::WritePicture},
        {"sound", &ContentGen::WriteSound},
        {"font", &CopyFont},
        {"clip", &ContentGen::WriteClip},
    };
    return writers;
}

/// Empties (or makes) the output folder; false when it holds anything this program did not write.
bool PrepareFolder(const fs::path& folder)
{
    std::error_code error;
    if (fs::exists(folder, error))
    {
        if (!fs::is_directory(folder, error))
        {
            std::fprintf(stderr, "contentgen: %s is not a folder\n", folder.string().c_str());
            return false;
        }
        if (!fs::is_empty(folder, error) && !fs::exists(folder / kMarker, error))
        {
            std::fprintf(stderr, "contentgen: %s holds files this program did not write; refusing to empty it\n",
                         folder.string().c_str());
            return false;
        }
        fs::remove_all(folder, error);
    }
    fs::create_directories(folder, error);
    if (error)
    {
        std::fprintf(stderr, "contentgen: cannot make %s: %s\n", folder.string().c_str(), error.message().c_str());
        return false;
    }
    return true;
}

int Fail(const fs::path& folder)
{
    // Whatever was written is dropped, so that the next build generates everything again.
    std::error_code error;
    fs::remove_all(folder, error);
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2)
    {
        std::fprintf(stderr, "usage: contentgen OUTPUT_FOLDER [RECIPE...]\n");
        return 1;
    }
    const fs::path folder = argv[1];
    std::vector<ContentGen::Output> outputs;
    ContentGen::Error error;
    for (int i = 2; i < argc; ++i)
        if (!ContentGen::ReadRecipe(argv[i], outputs, error))
        {
            std::fprintf(stderr, "%s:%d: error: %s\n", error.file.c_str(), error.line, error.message.c_str());
            return 1;
        }
    if (!ContentGen::CheckDistinctPaths(outputs, error))
    {
        std::fprintf(stderr, "%s:%d: error: %s\n", error.file.c_str(), error.line, error.message.c_str());
        return 1;
    }

    if (!PrepareFolder(folder))
        return 2;
    for (const ContentGen::Output& output : outputs)
    {
        const fs::path path = folder / output.path;
        std::error_code made;
        fs::create_directories(path.parent_path(), made);
        if (made || !Writers().at(output.kind)(output, path.string()))
        {
            std::fprintf(stderr, "%s:%d: error: cannot write %s\n", output.file.c_str(), output.line,
                         path.string().c_str());
            return Fail(folder);
        }
    }
    std::ofstream marker(folder / kMarker, std::ios::binary | std::ios::trunc);
    marker << "written by contentgen\n";
    marker.close();
    if (!marker)
    {
        std::fprintf(stderr, "contentgen: cannot write %s\n", (folder / kMarker).string().c_str());
        return Fail(folder);
    }
    std::printf("contentgen: %zu files into %s\n", outputs.size(), folder.string().c_str());
    return 0;
}
