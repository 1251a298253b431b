// zippack: packs a folder into a zip pack the game reads, optionally protecting every entry with the
// traditional zip password encryption.
//
//   zippack OUTPUT.pak FOLDER [--password-file FILE]
//
// The password is read from the first line of FILE, or from the environment variable ZIPPACK_PASSWORD,
// never from the command line, where other users of the machine could read it.

#include "resources/FileSystem.h"
#include "resources/ZipWriter.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

int Usage()
{
    std::fprintf(stderr, "usage: zippack OUTPUT.pak FOLDER [--password-file FILE]\n"
                         "       (or set ZIPPACK_PASSWORD)\n");
    return 1;
}

bool ReadPassword(const std::string& file, std::string& password)
{
    std::ifstream in(file);
    if (!in)
        return false;
    std::getline(in, password);
    if (!password.empty() && password.back() == '\r')
        password.pop_back();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 5)
        return Usage();
    const std::string output = argv[1];
    const fs::path folder = argv[2];
    std::string password;
    if (argc == 5)
    {
        if (std::string(argv[3]) != "--password-file")
            return Usage();
        if (!ReadPassword(argv[4], password))
        {
            std::fprintf(stderr, "zippack: cannot read the password file %s\n", argv[4]);
            return 2;
        }
    }
    else if (const char* fromEnvironment = std::getenv("ZIPPACK_PASSWORD"))
        password = fromEnvironment;

    std::error_code error;
    std::vector<fs::path> files;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error))
            files.push_back(it->path());
    if (error)
    {
        std::fprintf(stderr, "zippack: cannot list %s: %s\n", folder.string().c_str(), error.message().c_str());
        return 2;
    }
    // A stable order makes the same folder give the same pack.
    std::sort(files.begin(), files.end());

    FileSystem::ZipWriter writer;
    FileSystem::ZipWriter::EntryOptions options;
    options.password = password;
    for (const fs::path& file : files)
    {
        std::string bytes;
        const FileSystem::ReadResult read =
            FileSystem::ReadWholeFile(file.string(), UINT64_MAX, [&bytes](uint64_t size) -> uint8_t* {
                bytes.resize(static_cast<size_t>(size));
                return reinterpret_cast<uint8_t*>(bytes.data());
            });
        const std::string name = fs::relative(file, folder, error).generic_string();
        if (read != FileSystem::ReadResult::Ok)
        {
            std::fprintf(stderr, "zippack: cannot read %s\n", file.string().c_str());
            return 2;
        }
        if (error || !writer.AddFile(name, bytes, options))
        {
            std::fprintf(stderr, "zippack: cannot pack %s\n", file.string().c_str());
            return 2;
        }
    }
    if (!writer.Save(output))
    {
        std::fprintf(stderr, "zippack: cannot write %s\n", output.c_str());
        return 2;
    }
    std::printf("zippack: %zu files into %s%s\n", files.size(), output.c_str(), password.empty() ? "" : " (protected)");
    return 0;
}
