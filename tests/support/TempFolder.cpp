/*
 * Implements the temporary folder, the small file helpers and the environment override used by
 * tests. TempFolder makes a unique folder with mkdtemp and removes it recursively on destruction.
 * The file helpers report failure through return values rather than exceptions. ScopedEnv
 * remembers whether the variable was set, and to what, and puts that back.
 */
#include "tests/support/TempFolder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace TestSupport
{

TempFolder::TempFolder()
{
    // mkdtemp rewrites the trailing XXXXXX in place, so the string's own buffer is passed; when it
    // fails, m_path stays empty.
    std::string pattern = (fs::temp_directory_path() / "brindlemoor-test-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data()))
        m_path = made;
}

TempFolder::~TempFolder()
{
    std::error_code error;
    // An empty path means mkdtemp failed; removal errors are swallowed by the error_code overload.
    if (!m_path.empty())
        fs::remove_all(m_path, error);
}

bool WriteFile(const std::string& path, const std::string& bytes)
{
    std::error_code error;
    const fs::path parent = fs::path(path).parent_path();
    // Errors making the folders are ignored here; the open below then fails and the function
    // returns false.
    if (!parent.empty())
        fs::create_directories(parent, error);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Tested after the write, so a failed open and a failed write both give false.
    return static_cast<bool>(out);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream content;
    // Streaming from a file that did not open leaves the content empty.
    content << in.rdbuf();
    return content.str();
}

bool Exists(const std::string& path)
{
    std::error_code error;
    return fs::exists(path, error);
}

ScopedEnv::ScopedEnv(const char* name, const std::string& value) : m_name(name)
{
    const char* previous = std::getenv(name);
    m_hadPrevious = previous != nullptr;
    if (previous)
        m_previous = previous;
    setenv(name, value.c_str(), 1);
}

ScopedEnv::~ScopedEnv()
{
    if (m_hadPrevious)
        setenv(m_name.c_str(), m_previous.c_str(), 1);
    else
        unsetenv(m_name.c_str());
}

} // namespace TestSupport
