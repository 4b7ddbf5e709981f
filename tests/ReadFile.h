// A whole file read into memory, for tests that hand a file's bytes to a decoder.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// False when the file cannot be opened or read to its end.
inline bool readFile(const std::string& path, std::vector<uint8_t>* bytes)
{
    bytes->clear();
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    uint8_t buffer[65536];
    size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
        bytes->insert(bytes->end(), buffer, buffer + n);
    bool read = !std::ferror(f);
    std::fclose(f);
    return read;
}
