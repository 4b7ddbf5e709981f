// The directory list, index and lookups both archive readers share.
#include "ZResourceArchiveIndexed.h"

#include <cstring>

#include "ZArchiveNames.h"
#include "ZLog.h"

// The destructor clears the entries and the index through clearEntries.
ZResourceArchiveIndexed::~ZResourceArchiveIndexed()
{
    clearEntries();
}

bool ZResourceArchiveIndexed::fitsLoad(const char* name, uint64_t size)
{
    // A size up to MAX_LOAD_SIZE is accepted. A larger one is logged with the entry's name and
    // refused.
    if (size <= static_cast<uint64_t>(MAX_LOAD_SIZE))
        return true;
    ZLog::write("Resource: '%s' is larger than %lld bytes, ERROR", name, static_cast<long long>(MAX_LOAD_SIZE));
    return false;
}

void ZResourceArchiveIndexed::clearEntries()
{
    // Each entry is unlinked before it is deleted, so getFirst moves on to the next one. The index
    // is deleted after the entries because it points at them.
    while (ZArchiveEntry* entry = m_entries.getFirst()) {
        m_entries.remove(entry);
        delete entry;
    }
    delete m_index;
    m_index = nullptr;
}

void ZResourceArchiveIndexed::buildIndex()
{
    delete m_index;
    m_index = new ZArchiveNames::Index();
    // The index is sized to the entry count. If reset fails, no names are added.
    if (!m_index->reset(m_entries.getCount()))
        return;
    for (ZArchiveEntry* e = m_entries.getFirst(); e; e = ZList<ZArchiveEntry>::nextOf(e))
        m_index->add(e->name, e->nameLength, e->folder, e);
}

ZArchiveEntry* ZResourceArchiveIndexed::findEntry(const char* path, bool filesOnly) const
{
    if (!path)
        return nullptr;
    size_t length = std::strlen(path);
    // A ready index answers the lookup. Otherwise the list is searched in order: the first name
    // that matches wins, and folders are skipped when filesOnly is set.
    if (m_index && m_index->ready())
        return static_cast<ZArchiveEntry*>(m_index->find(path, length, filesOnly));
    for (ZArchiveEntry* e = m_entries.getFirst(); e; e = ZList<ZArchiveEntry>::nextOf(e)) {
        if ((!filesOnly || !e->folder) && ZArchiveNames::equals(e->name, e->nameLength, path, length))
            return e;
    }
    return nullptr;
}

ZArchiveEntry* ZResourceArchiveIndexed::findDescribed(const char* path) const
{
    ZArchiveEntry* file = findEntry(path, true);
    // A file is preferred over a folder with the same path.
    return file ? file : findEntry(path, false);
}

const char* ZResourceArchiveIndexed::getEntryName(int32_t index) const
{
    ZArchiveEntry* e = m_entries.getFirst();
    // This is a linear walk. For example, index 2 gives the third entry, while a negative index or
    // one past the end gives nullptr.
    for (int32_t i = 0; e && i < index; ++i)
        e = ZList<ZArchiveEntry>::nextOf(e);
    return index >= 0 && e ? e->name : nullptr;
}

bool ZResourceArchiveIndexed::enumerateFolder(const char* folder, ZResourceEnumerateFunction f, void* user)
{
    // A missing folder or callback counts as a finished enumeration.
    if (!folder || !f)
        return true;
    size_t folderLength = std::strlen(folder);
    for (ZArchiveEntry* e = m_entries.getFirst(); e; e = ZList<ZArchiveEntry>::nextOf(e)) {
        const char* child = ZArchiveNames::childOf(folder, folderLength, e->name, e->nameLength);
        // A callback that returns false stops the walk, and the method then returns false.
        if (child && !f(child, e->folder, user))
            return false;
    }
    return true;
}
