// Name rules shared by the zip and tar readers.
#include "ZArchiveNames.h"

#include <cstring>
#include <new>

#include "ZLog.h"
#include "ZMiscTools.h"

namespace {

// Folds only ASCII A to Z; every other byte, including each byte of a UTF-8 sequence, passes
// unchanged, so non-ASCII letters still compare by exact bytes.
char fold(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Reads the first length bytes of both strings without looking for a terminator, so the caller
// must guarantee both hold at least that many.
bool prefixEquals(const char* a, const char* b, size_t length)
{
    for (size_t i = 0; i < length; ++i) {
        if (fold(a[i]) != fold(b[i]))
            return false;
    }
    return true;
}

// FNV-1a over the case-folded bytes.
uint64_t hashName(const char* name, size_t length)
{
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < length; ++i) {
        h ^= static_cast<unsigned char>(fold(name[i]));
        h *= 1099511628211ull;
    }
    return h;
}

}  // namespace

// Drops every name added so far, then sizes the table to the smallest power of two that is at
// least 16 and at least twice count: count 20 gives 40, rounded to 64 slots and mask 63.
// Value-initialised slots have null names, which is what marks them empty.
bool ZArchiveNames::Index::reset(int32_t count)
{
    delete[] m_slots;
    m_slots = nullptr;
    size_t size = 16;
    while (size < static_cast<size_t>(count) * 2)
        size *= 2;
    m_slots = new (std::nothrow) Slot[size]();
    m_mask = m_slots ? size - 1 : 0;
    return m_slots != nullptr;
}

// Answers either the slot holding an equal name or the first empty slot met; the probe only ends
// because an empty slot exists, which holds while no more than count names are added after reset.
ZArchiveNames::Index::Slot* ZArchiveNames::Index::slot(uint64_t hash, const char* name, size_t length) const
{
    // Open addressing with linear probing; the table is never more than half full.
    for (size_t i = static_cast<size_t>(hash) & m_mask;; i = (i + 1) & m_mask) {
        Slot* s = &m_slots[i];
        if (!s->name || (s->hash == hash && equals(s->name, s->length, name, length)))
            return s;
    }
}

void ZArchiveNames::Index::add(const char* name, size_t length, bool folder, void* entry)
{
    if (!m_slots)
        return;
    uint64_t hash = hashName(name, length);
    Slot* s = slot(hash, name, length);
    // A repeated name keeps the slot's first entry; a later entry only fills firstFile if every
    // earlier one was a folder, so "a" as a folder then "a" as a file gives first = the folder,
    // firstFile = the file.
    if (!s->name) {
        s->hash = hash;
        s->name = name;
        s->length = length;
        s->first = entry;
    }
    if (!folder && !s->firstFile)
        s->firstFile = entry;
}

void* ZArchiveNames::Index::find(const char* path, size_t length, bool filesOnly) const
{
    if (!m_slots)
        return nullptr;
    Slot* s = slot(hashName(path, length), path, length);
    if (!s->name)
        return nullptr;
    // filesOnly skips the folder entries of the same name; a name seen only as a folder answers
    // null here.
    return filesOnly ? s->firstFile : s->first;
}

ZArchiveNames::Verdict ZArchiveNames::check(const char* name, size_t length)
{
    // The length test comes first, so a name that is both too long and bad is counted as too long.
    if (length > ZMiscTools::MAX_PATH_CHARS)
        return NAME_TOO_LONG;
    if (length == 0 || name[0] == '/' || std::memchr(name, '\0', length))
        return NAME_BAD;
    // A ".." part would let a listed name climb out of the folder it is listed under.
    size_t start = 0;
    // Running i up to length closes the last part too: "a/.." finds the part "a" at i = 1 and ".."
    // at i = 4. Parts such as "." or "..." are allowed.
    for (size_t i = 0; i <= length; ++i) {
        if (i == length || name[i] == '/') {
            if (i - start == 2 && name[start] == '.' && name[start + 1] == '.')
                return NAME_BAD;
            start = i + 1;
        }
    }
    return NAME_OK;
}

bool ZArchiveNames::equals(const char* name, size_t nameLength, const char* path, size_t pathLength)
{
    return nameLength == pathLength && prefixEquals(name, path, nameLength);
}

void ZArchiveNames::SkipCounter::add(Verdict verdict)
{
    if (verdict == NAME_BAD)
        ++m_bad;
    else if (verdict == NAME_TOO_LONG)
        ++m_tooLong;
}

void ZArchiveNames::SkipCounter::log(const char* archivePath) const
{
    if (count() > 0)
        ZLog::write("Resource: archive '%s': skipped %d %s (%d unsafe, %d too long)", archivePath, count(),
                    count() == 1 ? "name" : "names", m_bad, m_tooLong);
}

// Walks rest with strchr, so name must be NUL-terminated. With folder "data/" and name
// "data/sub/", rest is "sub/" and is reported; with folder "data" the '/' is skipped first, so the
// same sub-folder is not reported.
const char* ZArchiveNames::childOf(const char* folder, size_t folderLength, const char* name, size_t nameLength)
{
    if (nameLength < folderLength || !prefixEquals(name, folder, folderLength))
        return nullptr;
    const char* rest = name + folderLength;
    if (folderLength > 0 && folder[folderLength - 1] != '/' && *rest != '/')
        return nullptr;
    bool skipped = false;
    while (*rest == '/') {
        ++rest;
        skipped = true;
    }
    // The folder's own entry, or the folder followed only by slashes, is not its own child.
    if (*rest == '\0')
        return nullptr;
    const char* slash = std::strchr(rest, '/');
    if (!slash)
        return rest;
    // A direct sub-folder: its only '/' is the last character, reached without skipping one.
    return !skipped && slash[1] == '\0' ? rest : nullptr;
}

void ZArchiveNames::logAdded(const char* archivePath, int32_t count)
{
    ZLog::write("Resource: added archive '%s' with %d %s", archivePath, count, count == 1 ? "entry" : "entries");
}

void ZArchiveNames::logEntryCap(const char* archivePath)
{
    ZLog::write("Resource: archive '%s' holds more than %d entries, the rest is ignored, WARNING", archivePath,
                static_cast<int>(MAX_ENTRIES));
}
