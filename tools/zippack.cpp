// zippack: packs folders into a zip pack the game reads, optionally protecting every entry with the
// traditional zip password encryption. Each folder's files are entered by their paths inside it; two folders
// giving the same entry name is an error.
//
//   zippack OUTPUT.pak FOLDER... [--password-file FILE]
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
#include <utility>
#include <vector>

namespace fs = std::filesystem;

namespace
{

int Usage()
{
    std::fprintf(stderr, "usage: zippack OUTPUT.pak FOLDER... [--password-file FILE]\n"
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

/// Appends the regular files under `folder` with their entry names; false (reported) when it cannot be listed.
bool ListFiles(const fs::path& folder, std::vector<std::pair<std::string, fs::path>>& files)
{
    std::error_code error;
    if (!fs::is_directory(folder, error))
    {
        std::fprintf(stderr, "zippack: %s is not a folder\n", folder.string().c_str());
        return false;
    }
    std::vector<fs::path> found;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file(error))
            found.push_back(it->path());
    if (error)
    {
        std::fprintf(stderr, "zippack: cannot list %s: %s\n", folder.string().c_str(), error.message().c_str());
        return false;
    }
    for (const fs::path& file : found)
    {
        const std::string name = fs::relative(file, folder, error).generic_string();
        if (error || name.empty())
        {
            std::fprintf(stderr, "zippack: cannot name %s\n", file.string().c_str());
            return false;
        }
        files.emplace_back(name, file);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return Usage();
    const std::string output = argv[1];
    std::vector<fs::path> folders;
    std::string passwordFile;
    for (int i = 2; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg == "--password-file")
        {
            if (i + 2 != argc || !passwordFile.empty())
                return Usage();
            passwordFile = argv[++i];
        }
        else
            folders.emplace_back(arg);
    }
    if (folders.empty())
        return Usage();
    std::string password;
    if (!passwordFile.empty())
    {
        if (!ReadPassword(passwordFile, password))
        {
            std::fprintf(stderr, "zippack: cannot read the password file %s\n", passwordFile.c_str());
            return 2;
        }
    }
    else if (const char* fromEnvironment = std::getenv("ZIPPACK_PASSWORD"))
        password = fromEnvironment;

    std::vector<std::pair<std::string, fs::path>> files;
    for (const fs::path& folder : folders)
        if (!ListFiles(folder, files))
            return 2;
    // A stable order makes the same folders give the same pack.
    std::sort(files.begin(), files.end());
    for (size_t i = 1; i < files.size(); ++i)
        if (files[i].first == files[i - 1].first)
        {
            std::fprintf(stderr, "zippack: %s and %s give the same entry %s\n", files[i - 1].second.string().c_str(),
                         files[i].second.string().c_str(), files[i].first.c_str());
            return 2;
        }

    FileSystem::ZipWriter writer;
    FileSystem::ZipWriter::EntryOptions options;
    options.password = password;
    for (const auto& [name, file] : files)
    {
        std::string bytes;
        const FileSystem::ReadResult read =
            FileSystem::ReadWholeFile(file.string(), UINT64_MAX, [&bytes](uint64_t size) -> uint8_t* {
                bytes.resize(static_cast<size_t>(size));
                return reinterpret_cast<uint8_t*>(bytes.data());
            });
        if (read != FileSystem::ReadResult::Ok)
        {
            std::fprintf(stderr, "zippack: cannot read %s\n", file.string().c_str());
            return 2;
        }
        if (!writer.AddFile(name, bytes, options))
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
