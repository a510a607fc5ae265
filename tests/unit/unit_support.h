/*
 * Gives unit tests surroundings that are put back when a scope ends: an environment variable, a
 * folder and a helper to read files from it.
 */
#pragma once

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>

#include <wx/utils.h>

// Sets an environment variable, or removes it when no value is given, for the lifetime of the object.
class ScopedEnv
{
public:
    ScopedEnv(const char* name, const std::optional<std::string>& value) : m_name(name)
    {
        // Copied into m_old before the change, because setting the variable may invalidate the
        // pointer from getenv.
        if (const char* old = std::getenv(name))
            m_old = old;
        if (value)
            wxSetEnv(name, value->c_str());
        else
            wxUnsetEnv(name);
    }
    ~ScopedEnv()
    {
        if (m_old)
            wxSetEnv(m_name, m_old->c_str());
        else
            wxUnsetEnv(m_name);
    }
    // A copy would restore the variable a second time.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    // Only the pointer is kept, so the name must outlive the object, as a literal does.
    const char* m_name;
    std::optional<std::string> m_old;
};

// A folder of its own for one test, removed at the end.
class TemporaryFolder
{
public:
    TemporaryFolder()
    {
        std::mt19937_64 random(static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
        const std::filesystem::path temporary = std::filesystem::temp_directory_path();
        // create_directory returns false if the folder already exists, so another name is tried;
        // other errors throw.
        do
            m_path = temporary / ("quelmar-unit." + std::to_string(random()));
        while (!std::filesystem::create_directory(m_path));
    }
    ~TemporaryFolder()
    {
        // With an error code remove_all reports failure without throwing, which would end the
        // program from a destructor.
        std::error_code ignored;
        std::filesystem::remove_all(m_path, ignored);
    }
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

inline std::string ReadFile(const std::filesystem::path& path)
{
    // Binary mode keeps line endings as stored. A file that cannot be opened gives an empty
    // string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
