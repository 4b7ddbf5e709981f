// FB_EntityList: the links live in the entities, so the list itself is two pointers.
#include "FB_EntityList.h"

#include "FB_Entity.h"

// Each entity is unlinked so that none keeps pointing at a destroyed list; the entities themselves
// are not deleted.
FB_EntityList::~FB_EntityList()
{
    while (m_first)
        unlink(m_first);
}

FB_Entity* FB_EntityList::next(const FB_Entity* e) { return e->listNext; }

FB_Entity* FB_EntityList::previous(const FB_Entity* e) { return e->listPrevious; }

FB_EntityList* FB_EntityList::listOf(const FB_Entity* e) { return e->listOwner; }

// A null entity, or one that already has an owner (this list included), is refused, so no entity
// can be linked twice.
bool FB_EntityList::append(FB_Entity* e)
{
    if (!e || e->listOwner)
        return false;
    e->listOwner = this;
    e->listPrevious = m_last;
    e->listNext = nullptr;
    if (m_last)
        m_last->listNext = e;
    else
        m_first = e;
    m_last = e;
    return true;
}

// The entity's own owner pointer finds the list, so removal needs no search and works for any
// list.
void FB_EntityList::unlink(FB_Entity* e)
{
    FB_EntityList* list = e->listOwner;
    if (!list)
        return;
    if (e->listPrevious)
        e->listPrevious->listNext = e->listNext;
    else
        list->m_first = e->listNext;
    if (e->listNext)
        e->listNext->listPrevious = e->listPrevious;
    else
        list->m_last = e->listPrevious;
    e->listOwner = nullptr;
    e->listNext = nullptr;
    e->listPrevious = nullptr;
}

void FB_EntityList::moveAllTo(FB_EntityList& other)
{
    // Moving a list into itself would re-append each entity behind the others, and m_first would
    // never empty.
    if (&other == this)
        return;
    while (m_first) {
        FB_Entity* e = m_first;
        unlink(e);
        other.append(e);
    }
}

// The count walks the links each time it is asked.
int FB_EntityList::count() const
{
    int n = 0;
    for (const FB_Entity* e = m_first; e; e = e->listNext)
        ++n;
    return n;
}
