// FB_XmlDocument: one XML document file, read and written through TinyXML. A file that is
// missing, too large, nested too deeply or malformed is simply not loaded (one log line for the
// two limits); saving replaces the file atomically. Main thread only.
#pragma once

#include <cstdint>
#include <string>

class TiXmlDocument;

class FB_XmlDocument {
public:
    // Files larger than this, or with elements nested deeper, are refused before TinyXML's
    // recursive parser sees them.
    static constexpr int64_t MAX_FILE_SIZE = 16 * 1024 * 1024;
    static constexpr int32_t MAX_DEPTH = 256;

    // Reads and parses the file.
    explicit FB_XmlDocument(const std::string& path);
    // An empty document to build and save.
    FB_XmlDocument();
    ~FB_XmlDocument();

    bool isLoaded() const { return loaded; }
    // Writes a temporary file beside path and renames it over path; false (old file kept, one
    // log line) on failure.
    bool save(const std::string& path);

    TiXmlDocument* getDocument() const { return document; }

private:
    FB_XmlDocument(const FB_XmlDocument&) = delete;
    FB_XmlDocument& operator=(const FB_XmlDocument&) = delete;

    TiXmlDocument* document;
    bool loaded = false;
};
