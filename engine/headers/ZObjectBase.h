// Root of every engine class: a virtual destructor, so any engine object can be deleted
// through a base pointer. Listable objects add the two links of an intrusive list.
#pragma once

class ZObjectBase {
public:
    virtual ~ZObjectBase() {}
};

class ZObjectListable : public ZObjectBase {
public:
    ZObjectListable* next = nullptr;
    ZObjectListable* prev = nullptr;
    // The list the element is in, or null. Lets a list refuse to unlink a stranger in
    // constant time instead of corrupting itself.
    const void* listOwner = nullptr;
};
