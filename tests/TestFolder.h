// The one temporary-folder helper of the tests: a fresh folder under $TMPDIR (or /tmp) for one
// test, removed with everything in it when the object goes. A folder that could not be made
// leaves path() empty and valid() false, so a test can assert on it instead of writing
// somewhere else.
#pragma once

#include <ftw.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>
#include <vector>

class TestFolder {
public:
    TestFolder()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && tmp[0] ? tmp : "/tmp") + "/finbolt-test-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (mkdtemp(name.data()))
            m_path = name.data();
    }
    ~TestFolder()
    {
        if (!m_path.empty())
            nftw(m_path.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
    }
    TestFolder(const TestFolder&) = delete;
    TestFolder& operator=(const TestFolder&) = delete;

    bool valid() const { return !m_path.empty(); }
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }
    std::string operator/(const std::string& name) const { return file(name); }

private:
    static int removeEntry(const char* p, const struct stat*, int, struct FTW*)
    {
        // A test may leave a folder read-only; make it writable so its entries can go.
        chmod(p, 0700);
        std::remove(p);
        return 0;
    }

    std::string m_path;
};
