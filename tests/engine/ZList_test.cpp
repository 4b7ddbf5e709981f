/*
 * Tests an intrusive doubly linked list whose elements carry their own next and prev links,
 * through ZObjectListable. append links at the tail, remove unlinks and is ignored for elements
 * the list does not hold, and destroying the list leaves element links untouched. walk follows
 * nextOf from getFirst, and expectConsistent checks the back links, the last element and the count
 * against that walk.
 */
#include "ZList.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The links live in the element, so the list holds pointers to these stack objects and owns none
// of them.
struct Item : ZObjectListable {
    explicit Item(int v) : value(v) {}
    int value;
};

std::vector<int> walk(const ZList<Item>& list)
{
    std::vector<int> out;
    for (Item* e = list.getFirst(); e; e = ZList<Item>::nextOf(e))
        out.push_back(e->value);
    return out;
}

// Checks the invariants: count matches the walk, the ends have null outer links, and the
// back links mirror the forward ones.
void expectConsistent(const ZList<Item>& list)
{
    int n = 0;
    const ZObjectListable* prev = nullptr;
    for (Item* e = list.getFirst(); e; e = ZList<Item>::nextOf(e)) {
        // Each element's back link must name the element walked just before it, null for the
        // first.
        EXPECT_EQ(prev, e->prev);
        prev = e;
        ++n;
    }
    // The last element walked must be the list's tail, and the number walked its count.
    EXPECT_EQ(prev, list.getLast());
    EXPECT_EQ(n, list.getCount());
}

} // namespace

TEST(ZList, AppendAndRemoveKeepOrderAndEnds)
{
    Item a(1), b(2), c(3), d(4);
    ZList<Item> list;
    list.append(&a);
    EXPECT_EQ(&a, list.getFirst());
    EXPECT_EQ(&a, list.getLast());
    EXPECT_EQ(nullptr, a.next);
    EXPECT_EQ(nullptr, a.prev);
    list.append(&b);
    list.append(&c);
    list.append(&d);
    EXPECT_EQ((std::vector<int>{1, 2, 3, 4}), walk(list));

    list.remove(&a); // first
    EXPECT_EQ(nullptr, list.getFirst()->prev);
    list.remove(&d); // last
    EXPECT_EQ(nullptr, list.getLast()->next);
    EXPECT_EQ((std::vector<int>{2, 3}), walk(list));
    expectConsistent(list);

    list.remove(&b);
    list.remove(&c);
    EXPECT_EQ(nullptr, list.getFirst());
    EXPECT_EQ(nullptr, list.getLast());
    EXPECT_EQ(0, list.getCount());
}

TEST(ZList, MoveBetweenListsLeavesBothConsistent)
{
    Item a(1), b(2), x(9);
    ZList<Item> from, to;
    from.append(&a);
    from.append(&b);
    to.append(&x);
    // a leaves from before joining to, so its links are rewritten by append; its prev becomes x.
    from.remove(&a);
    to.append(&a);
    EXPECT_EQ(nullptr, a.next);
    EXPECT_EQ(&x, a.prev);
    EXPECT_EQ((std::vector<int>{2}), walk(from));
    EXPECT_EQ((std::vector<int>{9, 1}), walk(to));
    expectConsistent(from);
    expectConsistent(to);
}

TEST(ZList, RemovingAStrangerChangesNothing)
{
    Item a(1), b(2), stranger(7), other(8);
    ZList<Item> list, elsewhere;
    list.append(&a);
    list.append(&b);
    elsewhere.append(&other);
    // An element never appended, one held by another list, null, and an element already removed
    // must all leave both lists as they were.
    list.remove(&stranger);
    list.remove(&other);
    list.remove(nullptr);
    list.remove(&a);
    list.remove(&a); // twice
    EXPECT_EQ((std::vector<int>{2}), walk(list));
    EXPECT_EQ((std::vector<int>{8}), walk(elsewhere));
    expectConsistent(list);
    expectConsistent(elsewhere);
}

TEST(ZList, DestroyingAListLeavesElementsAlone)
{
    Item a(1), b(2);
    {
        ZList<Item> list;
        list.append(&a);
        list.append(&b);
    }
    // The list's end does not clear the links it set, so a and b still point at each other.
    EXPECT_EQ(&b, a.next);
    EXPECT_EQ(&a, b.prev);
}
