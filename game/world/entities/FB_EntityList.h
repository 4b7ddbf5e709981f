// FB_EntityList: an ordered list of entities linked through the entities themselves, so that
// adding, moving and removing never allocates. An entity is in at most one list at a time;
// the entity grid keeps one per cell and one for the entities waiting to be placed.
#pragma once

class FB_Entity;

class FB_EntityList {
public:
    FB_EntityList() {}
    // A list that still holds entities only lets go of them (the grid empties its lists first).
    ~FB_EntityList();

    FB_Entity* first() const { return m_first; }
    FB_Entity* last() const { return m_last; }
    static FB_Entity* next(const FB_Entity* e);
    static FB_Entity* previous(const FB_Entity* e);
    bool isEmpty() const { return m_first == nullptr; }

    // Appends at the end. An entity that is already in a list stays where it is: false.
    bool append(FB_Entity* e);
    // Takes the entity out of whatever list holds it; nothing when it is in none.
    static void unlink(FB_Entity* e);
    // The list holding the entity, or null.
    static FB_EntityList* listOf(const FB_Entity* e);
    // Hands every entity over to other, in order, appended after what other holds.
    void moveAllTo(FB_EntityList& other);
    int count() const;

private:
    FB_EntityList(const FB_EntityList&) = delete;
    FB_EntityList& operator=(const FB_EntityList&) = delete;

    FB_Entity* m_first = nullptr;
    FB_Entity* m_last = nullptr;
};
