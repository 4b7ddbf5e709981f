// A whole file read into memory: bytes for a decoder, or text to search.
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

// The file's text; empty when it cannot be read.
inline std::string readText(const std::string& path)
{
    std::vector<uint8_t> bytes;
    readFile(path, &bytes);
    return std::string(bytes.begin(), bytes.end());
}
