// Intrusive doubly linked list of engine objects. The links live in the elements, so
// nothing here allocates. The list never deletes or unlinks its elements on destruction:
// whoever owns them removes and deletes them.
#pragma once

#include <cstdint>

#include "ZObjectBase.h"

template <class T>
class ZList : public ZObjectListable {
public:
    // Adds the element at the end; both of its links are overwritten. The element must not
    // be in another list (remove it there first).
    void append(T* element)
    {
        element->next = nullptr;
        element->prev = m_last;
        element->listOwner = this;
        if (m_last)
            m_last->next = element;
        else
            m_first = element;
        m_last = element;
        ++m_count;
    }

    // Unlinks the element. An element that is not in this list is left alone, so a stray
    // call cannot corrupt the count or the ends.
    void remove(T* element)
    {
        if (!element || element->listOwner != this)
            return;
        element->listOwner = nullptr;
        if (element->prev)
            element->prev->next = element->next;
        if (element->next)
            element->next->prev = element->prev;
        if (m_first == element)
            m_first = static_cast<T*>(element->next);
        if (m_last == element)
            m_last = static_cast<T*>(element->prev);
        --m_count;
    }

    T* getFirst() const { return m_first; }
    T* getLast() const { return m_last; }
    int32_t getCount() const { return m_count; }

    // The element after e in its list, typed.
    static T* nextOf(const T* e) { return static_cast<T*>(e->next); }

private:
    int32_t m_count = 0;
    T* m_first = nullptr;
    T* m_last = nullptr;
};
