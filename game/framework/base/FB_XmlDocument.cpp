// XML documents: loading with size and nesting limits, and atomic saving.
#include "FB_XmlDocument.h"

#include <cstdio>
#include <cstring>
#include <tinyxml.h>
#include <vector>

#include "ZAtomicFile.h"
#include "ZLog.h"
#include "ZMiscTools.h"

namespace {

// Finds the end marker from p; the position after it, or end when it is missing.
const char* skipPast(const char* p, const char* end, const char* marker)
{
    size_t n = std::strlen(marker);
    for (; p + n <= end; ++p)
        if (std::memcmp(p, marker, n) == 0)
            return p + n;
    return end;
}

// The end of a tag starting at p (just after its '>'), with quoted values skipped; sets
// selfClosing when the tag ends in "/>".
const char* skipTag(const char* p, const char* end, bool& selfClosing)
{
    char quote = 0;
    char last = 0;
    for (; p < end; ++p) {
        if (quote) {
            if (*p == quote)
                quote = 0;
        } else if (*p == '"' || *p == '\'') {
            quote = *p;
        } else if (*p == '>') {
            selfClosing = last == '/';
            return p + 1;
        }
        last = *p;
    }
    selfClosing = true;
    return end;
}

// The deepest element nesting of the text, counted the way the parser will meet it.
int32_t nestingDepth(const char* p, const char* end)
{
    int32_t depth = 0, deepest = 0;
    while (p < end) {
        if (*p != '<') {
            ++p;
            continue;
        }
        size_t left = static_cast<size_t>(end - p);
        if (left >= 4 && std::memcmp(p, "<!--", 4) == 0) {
            p = skipPast(p + 4, end, "-->");
        } else if (left >= 9 && std::memcmp(p, "<![CDATA[", 9) == 0) {
            p = skipPast(p + 9, end, "]]>");
        } else if (left >= 2 && (p[1] == '!' || p[1] == '?')) {
            p = skipPast(p + 2, end, ">");
        } else if (left >= 2 && p[1] == '/') {
            p = skipPast(p + 2, end, ">");
            if (depth > 0)
                --depth;
        } else {
            bool selfClosing = false;
            p = skipTag(p + 1, end, selfClosing);
            if (!selfClosing && ++depth > deepest)
                deepest = depth;
        }
    }
    return deepest;
}

// Whether the open file is small and flat enough to hand to the parser; logs the refusals.
bool withinLimits(const std::string& path, FILE* f)
{
    std::vector<char> data;
    char buffer[65536];
    size_t got;
    bool tooLarge = false;
    while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
        if (static_cast<int64_t>(data.size() + got) > FB_XmlDocument::MAX_FILE_SIZE) {
            tooLarge = true;
            break;
        }
        data.insert(data.end(), buffer, buffer + got);
    }
    if (tooLarge) {
        ZLog::write("System: XML file %s is larger than %lld bytes, ERROR", path.c_str(),
                    static_cast<long long>(FB_XmlDocument::MAX_FILE_SIZE));
        return false;
    }
    if (nestingDepth(data.data(), data.data() + data.size()) > FB_XmlDocument::MAX_DEPTH) {
        ZLog::write("System: XML file %s is nested deeper than %d elements, ERROR", path.c_str(),
                    static_cast<int>(FB_XmlDocument::MAX_DEPTH));
        return false;
    }
    return true;
}

} // namespace

FB_XmlDocument::FB_XmlDocument(const std::string& path) : document(new TiXmlDocument(path.c_str()))
{
    // The parser reads the very file that was checked, opened once; a missing file is not
    // reported, as the parser's own load reports nothing for one either.
    FILE* f = ZMiscTools::openForReading(path.c_str());
    if (!f) {
        loaded = false;
        return;
    }
    loaded = withinLimits(path, f) && std::fseek(f, 0, SEEK_SET) == 0 && document->LoadFile(f);
    std::fclose(f);
}

FB_XmlDocument::FB_XmlDocument() : document(new TiXmlDocument()) {}

FB_XmlDocument::~FB_XmlDocument() { delete document; }

bool FB_XmlDocument::save(const std::string& path)
{
    ZAtomicFile out;
    ZAtomicFile::Result opened = out.open(path.c_str(), ZAtomicFile::OWNER_ONLY);
    // An empty name gets as far as the rename, so it reports like a failed replacement.
    if (opened != ZAtomicFile::OK && opened != ZAtomicFile::BAD_ARGUMENT) {
        ZLog::write("System: cannot write %s (%s), ERROR", path.c_str(), std::strerror(out.error()));
        return false;
    }
    bool saved = out.isOpen() && document->SaveFile(out.file());
    if (saved && out.commit() == ZAtomicFile::OK)
        return true;
    out.abandon();
    ZLog::write("System: cannot write %s, old file kept, ERROR", path.c_str());
    return false;
}
