// A fresh folder under the system's temporary folder for one test, removed with everything
// in it when the test ends.
#pragma once

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>
#include <ftw.h>

class FB_TestFolder {
public:
    FB_TestFolder()
    {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && tmp[0] ? tmp : "/tmp") + "/finbolt-test-XXXXXX";
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (mkdtemp(name.data()))
            m_path = name.data();
    }
    ~FB_TestFolder()
    {
        if (!m_path.empty())
            nftw(m_path.c_str(), removeEntry, 16, FTW_DEPTH | FTW_PHYS);
    }
    FB_TestFolder(const FB_TestFolder&) = delete;
    FB_TestFolder& operator=(const FB_TestFolder&) = delete;

    bool valid() const { return !m_path.empty(); }
    const std::string& path() const { return m_path; }
    std::string file(const std::string& name) const { return m_path + "/" + name; }

private:
    static int removeEntry(const char* p, const struct stat*, int, struct FTW*)
    {
        // A test may leave a folder read-only; make it writable so its entries can go.
        chmod(p, 0700);
        remove(p);
        return 0;
    }

    std::string m_path;
};
